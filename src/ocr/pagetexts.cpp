#include "ocr/pagetexts.h"

#include "extract/readability.h"

namespace tabulark::ocr {

namespace {

// Each page's bytes, its form feed included; what follows the last form feed
// (nothing, from the converter) is left out.
QList<QByteArrayView> pagesOf(const QByteArray& converted) {
    QList<QByteArrayView> pages;
    qsizetype start = 0;
    for (qsizetype end = converted.indexOf('\f'); end >= 0; end = converted.indexOf('\f', start)) {
        pages.append(QByteArrayView(converted).sliced(start, end + 1 - start));
        start = end + 1;
    }
    return pages;
}

bool unreadable(QByteArrayView page) {
    extract::ReadabilityJudge judge;
    // Line terminators are no part of the judged text, as when a file is judged line by line.
    for (const QByteArray& line : page.toByteArray().replace('\r', '\n').split('\n'))
        if (!judge.take(QString::fromUtf8(line)))
            break;
    return judge.unreadable();
}

} // namespace

QList<int> pagesWithoutText(const QByteArray& converted) {
    QList<int> pages;
    const QList<QByteArrayView> texts = pagesOf(converted);
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (unreadable(texts[i]))
            pages.append(int(i) + 1);
    return pages;
}

int pageCount(const QByteArray& converted) {
    return int(converted.count('\f'));
}

QByteArray withPagesReplaced(const QByteArray& converted, const std::map<int, QString>& pagesRead) {
    QByteArray out;
    out.reserve(converted.size());
    const QList<QByteArrayView> pages = pagesOf(converted);
    qsizetype consumed = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        consumed += pages[i].size();
        const auto read = pagesRead.find(int(i) + 1);
        const QString text = read == pagesRead.end() ? QString() : read->second.trimmed();
        if (text.isEmpty())
            out += pages[i];
        else
            out += text.toUtf8() + "\n\f";
    }
    return out + converted.mid(consumed);
}

} // namespace tabulark::ocr
