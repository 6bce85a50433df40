#pragma once
// The window's side of the device thread: it posts the presence poll and the device work,
// knows what is under way, and waits for work to end while the window keeps painting.
//
//   controller.startPoll(request);        // a timer tick: returns at once
//
// A poll that found what the last one told (the cable as it was, nothing heard, no probe)
// ends without waking this thread: the next tick or a wait takes its end over.
//   controller.run(kind, job, locked);     // a transfer or command: returns when it is over
//
// A poll's outcome comes back through pollFinished, with what the device layer reported
// meanwhile (for the status line); reports during other work come through reportDuringWork
// (the window shows them in a box).

#include "device/device_worker.h"
#include "device/presence_poll.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>

namespace velx {

class DeviceController : public QObject {
    Q_OBJECT
public:
    DeviceController(std::unique_ptr<device::Driver> driver, QObject* parent = nullptr);
    ~DeviceController() override;

    device::Driver* driver() const { return thread_->worker().driver(); }
    bool busy() const { return busy_; }          // a transfer or command runs
    bool pollUnderWay();

    // Posts a poll unless one is under way or other work runs.
    void startPoll(const PollRequest& request);
    // Returns when the poll under way (if any) has come back and been reported.
    void waitForPoll();
    // Runs `job` on the device thread after any poll under way. `inputLocked`: the window's
    // lock drops input meanwhile, so input events are handled (and dropped); otherwise they
    // wait until the job is over.
    void run(DeviceJobKind kind, DeviceWorker::Job job, bool inputLocked);

signals:
    void pollFinished(const velx::PollOutcome& outcome, const QStringList& rtsReports);
    void reportDuringWork(const QString& text);

private:
    void jobFinished(quint64 job);
    // A poll that ended without news is over for this thread too.
    void settleQuietPoll();
    // On the device thread: whether the poll's outcome (and what was `reported` during it) is
    // news for the window.
    bool pollIsNews(const PollOutcome& outcome, bool reported);
    void deviceReport(DeviceJobKind kind, const QString& text);
    void waitForJob(quint64 job, bool inputLocked);

    std::unique_ptr<DeviceThread> thread_;
    quint64 lastFinishedJob_ = 0;
    quint64 pollJob_ = 0;                      // the poll under way, 0 when none
    std::shared_ptr<PollOutcome> pollOutcome_; // filled on the device thread
    QStringList pollReports_;               // RTS failures of the poll under way
    bool busy_ = false;
    // Shared with the device thread.
    std::mutex pollMutex_;
    std::optional<PollOutcome> lastTold_; // the last poll outcome the window heard of
    bool pollWaitedFor_ = false;          // a wait needs the poll's end told
    bool pollEndedQuietly_ = false;
};

} // namespace velx
