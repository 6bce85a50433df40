#include "device/device_controller.h"

#include <QCoreApplication>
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
    if (busy_ || pollJob_)
        return;
    auto outcome = std::make_shared<PollOutcome>();
    pollOutcome_ = outcome;
    pollReports_.clear();
    pollJob_ = thread_->worker().post(DeviceJobKind::Poll,
                                      [request, outcome](DeviceLink& link) { *outcome = pollCable(link, request); });
}

void DeviceController::waitForPoll()
{
    if (pollJob_)
        waitForJob(pollJob_, false);
}

void DeviceController::run(DeviceJobKind kind, DeviceWorker::Job job, bool inputLocked)
{
    waitForPoll();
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
