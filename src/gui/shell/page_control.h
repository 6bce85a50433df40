#pragma once
// The main window's tab control. While `refuseChanges` answers true (a transfer holds the
// lock), a click, the wheel or a key on the tabs does not change the page.

#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace velx {

class GuardedTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit GuardedTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}
    std::function<bool()> refuseChanges;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* event) override;
#endif

private:
    bool refusing() const { return refuseChanges && refuseChanges(); }
};

class PageControlWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControlWidget(QWidget* parent = nullptr);
    void setChangeGuard(std::function<bool()> refuse);
    // Ctrl+Tab / Ctrl+Shift+Tab: the next or previous visible page, round the end.
    void showNeighbourPage(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    GuardedTabBar* bar_;
};

} // namespace velx
