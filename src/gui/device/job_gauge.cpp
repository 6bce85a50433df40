#include "device/job_gauge.h"

#include "ui_language/interface_strings.h"

#include <QLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace velx {

namespace {
constexpr TransferStep kSteps[] = {TransferStep::Reading, TransferStep::Backup, TransferStep::Writing,
                                   TransferStep::Checking};
// The shortest a bar gets while it shares its row with the step's name.
constexpr int kLeastBarWidth = 24;

// The layout that holds `widget`, searched from `layout` down.
const QLayout* layoutHolding(const QWidget* widget, const QLayout* layout)
{
    if (!layout || layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (const QLayout* found = layoutHolding(widget, layout->itemAt(i)->layout()))
            return found;
    return nullptr;
}
} // namespace

int transferStepRow(TransferStep step)
{
    switch (step) {
    case TransferStep::Reading: return 1130;
    case TransferStep::Backup: return 1131;
    case TransferStep::Writing: return 1132;
    case TransferStep::Checking: return 1133;
    }
    return 1130;
}

JobGauge::JobGauge(QProgressBar* bar, QLabel* stepLabel, int language, QList<TransferPass> passes)
    : bar_(bar), stepLabel_(stepLabel), language_(language), progress_(std::move(passes))
{
    bar_->setRange(0, std::max(1, progress_.maximum()));
    bar_->setValue(0);
    if (stepLabel_) {
        // As wide as the widest step's name, so that the bar keeps its length through the job,
        // and a little apart from the bar.
        stepLabel_->setContentsMargins(6, 0, 0, 0);
        int widest = 0;
        for (TransferStep step : kSteps)
            widest = std::max(widest, stepLabel_->fontMetrics().horizontalAdvance(uiText(language_, transferStepRow(step))));
        const int labelWidth = widest + stepLabel_->contentsMargins().left() + stepLabel_->contentsMargins().right();
        stepLabel_->setMinimumWidth(labelWidth);
        // The name takes its room from the bar, not from the window: the bar's row asks for no
        // more width than the bar alone did, so a narrow column (the texts tab's) and the page
        // around it keep their width while the job runs.
        barMinimumWidth_ = bar_->minimumWidth();
        const QLayout* row = bar_->parentWidget() ? layoutHolding(bar_, bar_->parentWidget()->layout()) : nullptr;
        const int spacing = row ? std::max(0, row->spacing()) : 0;
        const int barAlone = std::max(barMinimumWidth_, bar_->minimumSizeHint().width());
        bar_->setMinimumWidth(std::max(kLeastBarWidth, barAlone - labelWidth - spacing));
        stepLabel_->clear();
        stepLabel_->show();
    }
    connect(this, &JobGauge::reported, this, &JobGauge::show, Qt::QueuedConnection);
}

JobGauge::~JobGauge()
{
    if (stepLabel_) {
        stepLabel_->clear();
        stepLabel_->hide();
        bar_->setMinimumWidth(barMinimumWidth_);
    }
    bar_->setValue(0);
}

void JobGauge::stepBegins(TransferStep step)
{
    const int before = progress_.value();
    if (progress_.begin(step) || progress_.value() != before)
        emit reported(progress_.value(), static_cast<int>(progress_.step()));
}

void JobGauge::progress(int position)
{
    if (progress_.advance(position))
        emit reported(progress_.value(), static_cast<int>(progress_.step()));
}

void JobGauge::show(int value, int step)
{
    // The step first: whoever watches the bar finds the step it belongs to.
    if (stepLabel_)
        stepLabel_->setText(uiText(language_, transferStepRow(static_cast<TransferStep>(step))));
    bar_->setValue(value);
}

} // namespace velx
