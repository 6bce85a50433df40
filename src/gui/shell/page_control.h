#pragma once
// The main window's tab control and its pages. While `refuseChanges` answers true (a transfer
// holds the lock), a click, the wheel or a key on the tabs does not change the page.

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
    // Positions of the main window's pages (see addMainPages).
    static constexpr int kSettings1Page = 0;
    static constexpr int kSettings2Page = 1;
    static constexpr int kTextsPage = 2;
    static constexpr int kUsbTestPage = 3;
    // The picture a tab carries: the page in front and the pages behind it.
    static constexpr int kImageInactive = 11;
    static constexpr int kImageActive = 12;

    explicit PageControlWidget(QWidget* parent = nullptr);
    void setChangeGuard(std::function<bool()> refuse);
    // The main window's pages in their order (the two settings pages, the display texts, the
    // USB test), empty and named, each tab with the picture of a page behind.
    void addMainPages();
    // The page at `position` of addMainPages, wherever its tab is.
    QWidget* mainPage(int position) const;
    // The tabs' titles in `language`.
    void applyPageTitles(int language);
    void setTabImage(int index, int image);
    int tabImage(int index) const;
    // Ctrl+Tab / Ctrl+Shift+Tab: the next or previous visible page, round the end.
    void showNeighbourPage(int step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    GuardedTabBar* bar_;
};

} // namespace velx
