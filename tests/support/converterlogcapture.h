#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace tabulark::testing {

// Turns the converter log on and gathers it for the capture's lifetime.
class CapturedConverterLog {
public:
    CapturedConverterLog() : m_previous(qInstallMessageHandler(record)) {
        QLoggingCategory::setFilterRules(QStringLiteral("tabulark.extract.converter.debug=true"));
    }
    ~CapturedConverterLog() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        logged().clear();
    }
    CapturedConverterLog(const CapturedConverterLog&) = delete;
    CapturedConverterLog& operator=(const CapturedConverterLog&) = delete;

    // The lines logged since the last take.
    QString take() {
        const QString text = logged().join(QLatin1Char('\n'));
        logged().clear();
        return text;
    }

private:
    static QStringList& logged() {
        static QStringList lines;
        return lines;
    }
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (QLatin1String(context.category) == QLatin1String("tabulark.extract.converter"))
            logged() << message;
    }

    QtMessageHandler m_previous;
};

} // namespace tabulark::testing
