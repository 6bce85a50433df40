#pragma once
// The one thread that talks to the cable, for the whole run. The window hands it jobs (a
// presence poll, a settings transfer, the restart command); each job gets copies of what it
// needs and runs there to the end, while the user-interface thread keeps painting. What a job
// has to report comes back through the signals below, queued to the window's thread.

#include "link/cable.h"
#include "link/driver.h"
#include "link/rts_module.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace velx {

// What a job may use on the worker thread.
struct DeviceLink {
    device::Driver& driver;
    device::Cable& cable;
    device::RtsModule& rts;
};

// Which kind of job is running: the window words the RTS module's failures by it (on the
// status line during a poll, in a message box during a transfer).
enum class DeviceJobKind { Poll, Transfer, Command };

class DeviceWorker : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void(DeviceLink&)>;

    // Takes the driver; the worker owns it, the cable handle and the RTS module from now on.
    explicit DeviceWorker(std::unique_ptr<device::Driver> driver);
    ~DeviceWorker() override;

    device::Driver* driver() const { return driver_.get(); }

    // Queues `job` on the worker's thread and returns its number; jobs run one at a time in
    // the order they were posted, and jobFinished(number) follows each.
    quint64 post(DeviceJobKind kind, Job job);
    // As post(), but jobFinished follows only when `job` returns true or the device layer
    // reported something during it: the end of a job that brought no news wakes nobody.
    using TellingJob = std::function<bool(DeviceLink&)>;
    quint64 postTelling(DeviceJobKind kind, TellingJob job);

    // On the worker, during a job: whether the device layer has reported something in it.
    bool reportedDuringJob() const { return reportedDuringJob_; }

    // Runs on the worker: closes the cable (end of the run).
    void closeCable();

signals:
    void jobFinished(quint64 job);
    // The device layer reports a failure (a call of the RTS module or of the cable failed, the
    // driver has a problem of its own), during a job of `kind`.
    void deviceReport(velx::DeviceJobKind kind, const velx::Failure& failure);

private:
    void run(quint64 number, DeviceJobKind kind, const TellingJob& job);

    std::unique_ptr<device::Driver> driver_;
    std::unique_ptr<device::Cable> cable_;
    std::unique_ptr<device::RtsModule> rts_;
    DeviceJobKind runningKind_ = DeviceJobKind::Command;
    bool reportedDuringJob_ = false;
    quint64 lastPosted_ = 0;
};

// The worker and its thread: started with the window, stopped (after the job that runs) when
// the window goes.
class DeviceThread {
public:
    explicit DeviceThread(std::unique_ptr<device::Driver> driver);
    ~DeviceThread();
    DeviceThread(const DeviceThread&) = delete;
    DeviceThread& operator=(const DeviceThread&) = delete;

    DeviceWorker& worker() { return *worker_; }

private:
    QThread thread_;
    DeviceWorker* worker_;
};

} // namespace velx

Q_DECLARE_METATYPE(velx::DeviceJobKind)
Q_DECLARE_METATYPE(velx::Failure)
