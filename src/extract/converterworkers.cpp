/*
 * Keeps a pool of long-lived worker processes. start hands a serialized request to an idle worker,
 * or launches a new one, and returns the job. Replies are read from the worker's standard output
 * and finish the job they belong to. A worker that ends finishes its pending job with a default
 * crash outcome and frees its slot for a new process. Stopping a job kills its worker. A shared
 * pool is made once per program run and is given out only for the system converter.
 */
#include "extract/converterworkers.h"

#include "platform/process.h"
#include "platform/secretmemory.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tabulark::extract {

namespace {

// The worker program, installed beside the programs that start it.
const QString kWorkerProgramName = QStringLiteral("tabulark-converter");

// QFileInfo gives an empty canonical path for a file that does not exist, so a missing converter
// never matches.
QString canonicalProgram(const QString& path) {
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

} // namespace

WorkerJob::~WorkerJob() {
    if (running())
        stop();
}

void WorkerJob::stop() {
    if (!running())
        return;
    // The QPointer is null once the pool is gone; then only the outcome is set.
    if (m_workers)
        m_workers->forget(*this);
    // Giving the job an outcome makes it not running; no ended signal is emitted.
    m_outcome = WorkerOutcome{};
}

void WorkerJob::finish(WorkerOutcome outcome) {
    m_outcome = std::move(outcome);
    emit ended();
}

ConverterWorkers::~ConverterWorkers() {
    for (const auto& worker : m_workers) {
        // Jobs still held get a crash outcome without ended, and their workers are killed.
        if (worker->job)
            worker->job->m_outcome = WorkerOutcome{};
        if (worker->process)
            endProcess(*worker, Ending::Kill);
    }
}

void ConverterWorkers::endProcess(Worker& worker, Ending ending) {
    // Disconnecting first keeps workerEnded from running for a process that is about to be reset
    // here; the wait has no time limit.
    worker.process->disconnect(this);
    if (ending == Ending::Kill)
        worker.process->kill();
    else
        worker.process->closeWriteChannel(); // its input ends, and so does it
    worker.process->waitForFinished(-1);
    worker.process.reset();
}

int ConverterWorkers::running() const {
    return int(std::count_if(m_workers.begin(), m_workers.end(), [](const auto& worker) {
        return worker->process && worker->process->state() != QProcess::NotRunning;
    }));
}

std::unique_ptr<WorkerJob> ConverterWorkers::start(const WorkerRequest& request) {
    // The job's constructor is private to this class, hence the plain new.
    std::unique_ptr<WorkerJob> job(new WorkerJob(*this));
    Worker* worker = freeWorker();
    // No worker could start: the default outcome is CrashExit, so the run reads it as NotRun.
    if (!worker) {
        job->m_outcome = WorkerOutcome{};
        return job;
    }
    worker->job = job.get();
    QByteArray message;
    {
        QDataStream stream(&message, QIODevice::WriteOnly);
        stream.setVersion(kWorkerStreamVersion);
        stream << request;
    }
    // Sent now, not when the event loop next runs: the caller may be busy
    // with another file's text for a while, and the worker would wait idle.
    worker->process->write(message);
    worker->process->waitForBytesWritten(-1);
    // The serialized request is wiped as soon as it has been written to the pipe.
    platform::wipe(message);
    return job;
}

// An idle live worker comes first. Failing that, a slot whose process ended is reused, and only
// then is one appended. A slot whose launch failed stays empty for the next call.
ConverterWorkers::Worker* ConverterWorkers::freeWorker() {
    for (const auto& worker : m_workers)
        if (!worker->job && worker->process)
            return worker.get();
    auto idle =
        std::find_if(m_workers.begin(), m_workers.end(), [](const auto& worker) { return !worker->job; });
    if (idle == m_workers.end())
        idle = m_workers.insert(m_workers.end(), std::make_unique<Worker>());
    return launch(**idle) ? idle->get() : nullptr;
}

bool ConverterWorkers::launch(Worker& worker) {
    worker.process = std::make_unique<QProcess>();
    QProcess* process = worker.process.get();
    // Capturing the worker by reference holds because each Worker lives on the heap behind its
    // unique_ptr.
    connect(process, &QProcess::readyReadStandardOutput, this, [this, &worker] { readReplies(worker); });
    connect(process, &QProcess::finished, this, [this, &worker] { workerEnded(worker); });
    if (platform::startServingProcess(*process, {m_program}))
        return true;
    process->disconnect(this);
    worker.process.reset();
    return false;
}

void ConverterWorkers::readReplies(Worker& worker) {
    QDataStream stream(worker.process.get());
    stream.setVersion(kWorkerStreamVersion);
    for (;;) {
        // A reply that has not fully arrived rolls the stream back to wait for more bytes; the
        // loop takes every complete reply in one read.
        stream.startTransaction();
        WorkerReply reply;
        stream >> reply;
        if (!stream.commitTransaction())
            return;
        // A reply with no file waiting for it (a worker out of step) ends nothing.
        if (WorkerJob* job = std::exchange(worker.job, nullptr))
            job->finish({QProcess::NormalExit, reply.exitStatus, std::move(reply.messages)});
    }
}

void ConverterWorkers::workerEnded(Worker& worker) {
    readReplies(worker); // a reply written just before it ended still counts
    // Let go of the ended worker after this signal; the next file gets a new one.
    QProcess* ended = worker.process.release();
    ended->disconnect(this);
    ended->deleteLater();
    // A job still waiting gets the default crash outcome.
    if (WorkerJob* job = std::exchange(worker.job, nullptr))
        job->finish({});
}

void ConverterWorkers::forget(WorkerJob& job) {
    for (const auto& worker : m_workers) {
        if (worker->job != &job)
            continue;
        // The job is cleared before the kill, and endProcess disconnects first, so the job is
        // never finished from here.
        worker->job = nullptr;
        // The only way to stop a conversion under way is to end its worker.
        endProcess(*worker, Ending::Kill);
    }
}

namespace {
QPointer<ConverterWorkers>& sharedWorkers() {
    static QPointer<ConverterWorkers> shared;
    return shared;
}
} // namespace

void ConverterWorkers::endIdle() {
    for (const auto& worker : m_workers) {
        if (!worker->job && worker->process)
            endProcess(*worker, Ending::CloseInput);
    }
}

void ConverterWorkers::endSharedIdle() {
    if (ConverterWorkers* shared = sharedWorkers())
        shared->endIdle();
}

ConverterWorkers* ConverterWorkers::forConverter(const QString& converterPath) {
    QPointer<ConverterWorkers>& shared = sharedWorkers();
    static bool made = false;
    // The program's presence is checked on the first call only; later calls reuse that result.
    if (!std::exchange(made, true)) {
        const QString program =
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + kWorkerProgramName;
        if (QFileInfo(program).isExecutable()) {
            shared = new ConverterWorkers(program);
            shared->setParent(QCoreApplication::instance());
        }
    }
    // Comparing canonical paths lets a link to the system converter match it.
    static const QString systemConverter = canonicalProgram(QStringLiteral(TABULARK_SYSTEM_CONVERTER));
    if (!shared || systemConverter.isEmpty() || canonicalProgram(converterPath) != systemConverter)
        return nullptr;
    return shared;
}

} // namespace tabulark::extract
