#include "device/device_worker.h"

namespace velx {

DeviceWorker::DeviceWorker(std::unique_ptr<device::Driver> driver)
    : driver_(std::move(driver)),
      cable_(std::make_unique<device::Cable>(*driver_)),
      rts_(std::make_unique<device::RtsModule>(*driver_))
{
    qRegisterMetaType<velx::DeviceJobKind>();
    qRegisterMetaType<velx::Failure>();
    // The worker is the one owner of what the device layer reports; the window decides where
    // it is shown.
    // The same for failed calls on the cable's handle and for the driver's own problems (the
    // simulated unit's files).
    const auto report = [this](const Failure& failure) {
        reportedDuringJob_ = true;
        emit deviceReport(runningKind_, failure);
    };
    rts_->reportError = report;
    cable_->reportError = report;
    driver_->reportProblem = report;
}

DeviceWorker::~DeviceWorker() = default;

quint64 DeviceWorker::post(DeviceJobKind kind, Job job)
{
    return postTelling(kind, [job = std::move(job)](DeviceLink& link) {
        job(link);
        return true;
    });
}

quint64 DeviceWorker::postTelling(DeviceJobKind kind, TellingJob job)
{
    const quint64 number = ++lastPosted_;
    QMetaObject::invokeMethod(
        this, [this, number, kind, job = std::move(job)] { run(number, kind, job); }, Qt::QueuedConnection);
    return number;
}

void DeviceWorker::run(quint64 number, DeviceJobKind kind, const TellingJob& job)
{
    runningKind_ = kind;
    reportedDuringJob_ = false;
    DeviceLink link{*driver_, *cable_, *rts_};
    if (job(link) || reportedDuringJob_)
        emit jobFinished(number);
}

void DeviceWorker::closeCable()
{
    cable_->close();
}

DeviceThread::DeviceThread(std::unique_ptr<device::Driver> driver)
    : worker_(new DeviceWorker(std::move(driver)))
{
    thread_.setObjectName(QStringLiteral("velx-device"));
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

DeviceThread::~DeviceThread()
{
    // Whatever is queued still runs; then the cable is closed and the worker goes with the thread.
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->closeCable(); }, Qt::QueuedConnection);
    thread_.quit();
    thread_.wait();
}

} // namespace velx
