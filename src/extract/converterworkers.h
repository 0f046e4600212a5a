#pragma once

#include "extract/workerprotocol.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <memory>
#include <vector>

namespace tabulark::extract {

class ConverterWorkers;

// How a worker's conversion ended, in the terms of a converter process's end.
struct WorkerOutcome {
    QProcess::ExitStatus status = QProcess::CrashExit; // CrashExit: the worker died or was stopped
    int exitStatus = -1;
    QByteArray messages;
};

// One file's conversion by a converter worker: converting, or ended. Going
// away while it converts ends its worker.
class WorkerJob : public QObject {
    Q_OBJECT
public:
    ~WorkerJob() override;
    bool running() const { return !m_outcome.has_value(); }
    // How it ended; only once it has.
    const WorkerOutcome& outcome() const { return *m_outcome; }
    // Ends it at once (its worker, if it has one, is ended too).
    void stop();

signals:
    void ended();

private:
    friend class ConverterWorkers;
    explicit WorkerJob(ConverterWorkers& workers) : m_workers(&workers) {}
    void finish(WorkerOutcome outcome);

    QPointer<ConverterWorkers> m_workers;
    std::optional<WorkerOutcome> m_outcome;
};

// Long-lived converter programs that convert file after file, each taking
// its requests over a pipe, so that a folder of small files does not pay for
// starting a converter (and loading its libraries and character tables) for
// each. A conversion goes to a free worker, or to a new one when all are
// busy, so there are as many as conversions run at once. A worker that
// crashes, or is ended, costs its file only; the next file gets a new one.
class ConverterWorkers : public QObject {
    Q_OBJECT
public:
    explicit ConverterWorkers(QString program) : m_program(std::move(program)) {}
    ~ConverterWorkers() override;
    ConverterWorkers(const ConverterWorkers&) = delete;
    ConverterWorkers& operator=(const ConverterWorkers&) = delete;

    // Starts a conversion on a free worker. A worker that cannot be started
    // ends the job at once, as a converter that could not start.
    std::unique_ptr<WorkerJob> start(const WorkerRequest& request);
    // Worker programs running, busy or not.
    int running() const;
    // Ends the workers that are not converting, waiting for them to end; the
    // next conversion starts a new one.
    void endIdle();
    // endIdle for the workers of forConverter, when there are any.
    static void endSharedIdle();

    // The workers of this program, for converters that are the system's own
    // converter program (on the Poppler the worker program is built on), when
    // the worker program is installed beside this one; nothing otherwise (a
    // converter of the program's own bundle, or any other file placed at the
    // converter's path, runs as a program of its own).
    static ConverterWorkers* forConverter(const QString& converterPath);

private:
    friend class WorkerJob;
    struct Worker {
        std::unique_ptr<QProcess> process;
        WorkerJob* job = nullptr;
    };

    enum class Ending { Kill, CloseInput };
    // Ends the worker's program, by killing it or by ending its input, and waits for it.
    void endProcess(Worker& worker, Ending ending);
    Worker* freeWorker();
    bool launch(Worker& worker);
    void readReplies(Worker& worker);
    void workerEnded(Worker& worker);
    void forget(WorkerJob& job);

    QString m_program;
    std::vector<std::unique_ptr<Worker>> m_workers; // each stays where it is: its signals point to it
};

} // namespace tabulark::extract
