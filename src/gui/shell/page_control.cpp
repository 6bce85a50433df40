#include "shell/page_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace velx {

void GuardedTabBar::mousePressEvent(QMouseEvent* event)
{
    if (refusing()) {
        event->accept();
        return;
    }
    QTabBar::mousePressEvent(event);
}

void GuardedTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (refusing()) {
        event->accept();
        return;
    }
    QTabBar::mouseReleaseEvent(event);
}

void GuardedTabBar::keyPressEvent(QKeyEvent* event)
{
    if (refusing()) {
        event->accept();
        return;
    }
    QTabBar::keyPressEvent(event);
}

#if QT_CONFIG(wheelevent)
void GuardedTabBar::wheelEvent(QWheelEvent* event)
{
    if (refusing()) {
        event->accept();
        return;
    }
    QTabBar::wheelEvent(event);
}
#endif

PageControlWidget::PageControlWidget(QWidget* parent)
    : QTabWidget(parent)
    , bar_(new GuardedTabBar(this))
{
    setTabBar(bar_);
}

void PageControlWidget::setChangeGuard(std::function<bool()> refuse)
{
    bar_->refuseChanges = std::move(refuse);
}

void PageControlWidget::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab and Ctrl+PageUp/Down switch pages from inside them.
    if (bar_->refuseChanges && bar_->refuseChanges() && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QTabWidget::keyPressEvent(event);
}

void PageControlWidget::showNeighbourPage(int step)
{
    if (bar_->refuseChanges && bar_->refuseChanges())
        return;
    const int pages = count();
    for (int i = 1; i < pages; ++i) {
        const int page = ((currentIndex() + step * i) % pages + pages) % pages;
        if (isTabVisible(page) && isTabEnabled(page)) {
            setCurrentIndex(page);
            return;
        }
    }
}

} // namespace velx
