#pragma once
// The progress bar of one device job and the label beside it that names the step under way.
// The job reports from the device thread (stepBegins, progress); the bar and the label follow
// on the user-interface thread. The bar fills once over all the job's passes and never goes
// back during the job; when the object goes, the bar is emptied and the label hidden.
//
//   JobGauge gauge(bar, stepLabel, language, settingsReadPasses(request));
//   ... the job calls gauge.stepBegins(step) and gauge.progress(position) ...

#include "transfer/job_progress.h"

#include <QObject>

class QLabel;
class QProgressBar;

namespace velx {

// The interface string that names `step` ("Writing").
int transferStepRow(TransferStep step);

class JobGauge : public QObject {
    Q_OBJECT
public:
    JobGauge(QProgressBar* bar, QLabel* stepLabel, int language, QList<TransferPass> passes);
    ~JobGauge() override;

    // Called on the thread the job runs on.
    void stepBegins(TransferStep step);
    void progress(int position);

signals:
    void reported(int value, int step);

private:
    void show(int value, int step);

    QProgressBar* bar_;
    QLabel* stepLabel_;
    int language_;
    int barMinimumWidth_ = 0; // the bar's own least width, given back when the job ends
    JobProgress progress_; // touched only by the job's thread while it runs
};

} // namespace velx
