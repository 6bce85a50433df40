/*
 * Builds the main window's tab control on a GuardedTabBar. The bar checks its refuseChanges
 * callback, set through setChangeGuard, on every mouse, wheel and key event before QTabBar sees
 * it. PageControlWidget applies the same check to its Ctrl keys and to showNeighbourPage. The
 * pages come from kPages in a fixed order, are found again by object name, and take their titles
 * from the string table by each entry's row. Each tab keeps its picture code as tab data, so
 * tabImage reads back what setTabImage stored.
 */
#include "shell/page_control.h"

#include "shell/window_widgets.h"
#include "ui_language/interface_strings.h"

#include <QKeyEvent>
#include <QPainter>
#include <QMouseEvent>
#include <QWheelEvent>

namespace velx {

namespace {

// The main window's pages, in their order, with the rows of their titles.
struct PageEntry {
    // The page widget's object name, which is the key mainPage searches by.
    const char* name;
    // The row in the interface string table that uiText reads for the tab's title.
    int titleRow;
};
constexpr PageEntry kPages[] = {
    {"D1_TabSheet_Ustawienia_1", 50},
    {"D1_TabSheet_Ustawienia_2", 280},
    {"D1_TabSheet_Jezyki", 320},
    {"D1_TabSheet_USB_Test", 380},
};

// The tab's picture: a dot, filled blue on the page in front.
QIcon pageImage(bool active)
{
    return paintedIcon(12, [active](QPainter& p) {
        p.setPen(QPen(active ? QColor(0x1F5A8C) : QColor(0x8DA2B6), 1.2));
        p.setBrush(active ? QColor(0x4C93D0) : QColor(0xE8EEF4));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    });
}

} // namespace

void GuardedTabBar::mousePressEvent(QMouseEvent* event)
{
    // Accepting the event here means QTabBar never handles it, so no page change can start while
    // changes are refused.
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
    // The custom bar is installed before any tab is added; this widget is its parent.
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
        // Only key presses with Ctrl held are swallowed while changes are refused; other keys
        // still take the default handling.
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
    // Tries at most pages − 1 other tabs, skipping hidden or disabled ones; if none qualifies, the
    // current page stays.
    for (int i = 1; i < pages; ++i) {
        // The double modulo keeps the index non-negative. With 4 pages, current 0 and step −1: (0
        // − 1) % 4 is −1 in C++, and (−1 + 4) % 4 gives 3, the last page.
        const int page = ((currentIndex() + step * i) % pages + pages) % pages;
        if (isTabVisible(page) && isTabEnabled(page)) {
            setCurrentIndex(page);
            return;
        }
    }
}

void PageControlWidget::addMainPages()
{
    for (const PageEntry& entry : kPages) {
        auto* page = new QWidget(this);
        page->setObjectName(QString::fromLatin1(entry.name));
        // Every page starts with the inactive picture; the page in front is marked separately.
        setTabImage(addTab(page, QString()), kImageInactive);
    }
}

QWidget* PageControlWidget::mainPage(int position) const
{
    // Searches all descendants by object name, so the page is found wherever its tab has been
    // moved.
    return findChild<QWidget*>(QString::fromLatin1(kPages[position].name));
}

void PageControlWidget::applyPageTitles(int language)
{
    for (int page = 0; page < count(); ++page)
        setTabText(page, uiText(language, kPages[page].titleRow));
}

void PageControlWidget::setTabImage(int index, int image)
{
    setTabIcon(index, pageImage(image == kImageActive));
    // The code is kept as tab data because the icon cannot be read back; tabImage returns 0 for a
    // tab that never had one.
    tabBar()->setTabData(index, image);
}

int PageControlWidget::tabImage(int index) const
{
    return tabBar()->tabData(index).toInt();
}

} // namespace velx
