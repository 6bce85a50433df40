#include "device/device_controller.h"

#include <QCoreApplication>

#include <algorithm>
#include <QEventLoop>

namespace velx {

DeviceController::DeviceController(std::unique_ptr<device::Driver> driver, QObject* parent)
    : QObject(parent), thread_(std::make_unique<DeviceThread>(std::move(driver)))
{
    DeviceWorker& worker = thread_->worker();
    connect(&worker, &DeviceWorker::jobFinished, this, &DeviceController::jobFinished);
    connect(&worker, &DeviceWorker::deviceReport, this, &DeviceController::deviceReport);
}

// The device thread ends after the job it runs (none runs once the window is idle).
DeviceController::~DeviceController() = default;

void DeviceController::startPoll(const PollRequest& request)
{
    settleQuietPoll();
    if (busy_ || pollJob_)
        return;
    auto outcome = std::make_shared<PollOutcome>();
    pollOutcome_ = outcome;
    pollReports_.clear();
    pollJob_ = thread_->worker().postTelling(DeviceJobKind::Poll, [this, request, outcome](DeviceLink& link) {
        *outcome = pollCable(link, request);
        return pollIsNews(*outcome, thread_->worker().reportedDuringJob());
    });
}

bool DeviceController::pollUnderWay()
{
    settleQuietPoll();
    return pollJob_ != 0;
}

bool DeviceController::pollIsNews(const PollOutcome& outcome, bool reported)
{
    std::lock_guard lock(pollMutex_);
    const bool same = lastTold_ && !reported && !outcome.probed && outcome.heard.isEmpty() && !outcome.rtsLevel
                      && !lastTold_->probed && outcome.opened == lastTold_->opened
                      && outcome.refused == lastTold_->refused && outcome.refusal == lastTold_->refusal;
    if (same && !pollWaitedFor_) {
        pollEndedQuietly_ = true;
        return false;
    }
    lastTold_ = outcome;
    return true;
}

void DeviceController::settleQuietPoll()
{
    std::lock_guard lock(pollMutex_);
    if (!pollEndedQuietly_)
        return;
    pollEndedQuietly_ = false;
    lastFinishedJob_ = std::max(lastFinishedJob_, pollJob_);
    pollJob_ = 0;
    pollOutcome_.reset();
    pollReports_.clear();
}

void DeviceController::waitForPoll()
{
    {
        std::lock_guard lock(pollMutex_);
        if (!pollEndedQuietly_ && pollJob_)
            pollWaitedFor_ = true; // from now on its end is told
    }
    settleQuietPoll();
    if (pollJob_)
        waitForJob(pollJob_, false);
}

void DeviceController::run(DeviceJobKind kind, DeviceWorker::Job job, bool inputLocked)
{
    waitForPoll();
    {
        // Other work may change what the window shows of the cable: the next poll tells its
        // outcome in any case.
        std::lock_guard lock(pollMutex_);
        lastTold_.reset();
    }
    busy_ = true;
    const quint64 number = thread_->worker().post(kind, std::move(job));
    waitForJob(number, inputLocked);
    busy_ = false;
}

void DeviceController::waitForJob(quint64 job, bool inputLocked)
{
    // Painting, timers and the job's own requests go on. The wait ends only with the job,
    // even when the application is asked to quit meanwhile: the job may still need this thread.
    const auto flags = inputLocked ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    while (lastFinishedJob_ < job)
        QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
}

void DeviceController::jobFinished(quint64 job)
{
    lastFinishedJob_ = job;
    if (job != pollJob_)
        return;
    {
        std::lock_guard lock(pollMutex_);
        pollWaitedFor_ = false;
    }
    pollJob_ = 0;
    const std::shared_ptr<PollOutcome> outcome = std::move(pollOutcome_);
    const QStringList reports = std::exchange(pollReports_, {});
    emit pollFinished(*outcome, reports);
}

void DeviceController::deviceReport(DeviceJobKind kind, const QString& text)
{
    if (kind == DeviceJobKind::Poll) {
        if (!pollReports_.contains(text))
            pollReports_ << text;
    }
    else
        emit reportDuringWork(text);
}

} // namespace velx
