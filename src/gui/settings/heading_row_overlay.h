#pragma once
// A grid's first row (its column headings) kept in view: when the scroll area around the page
// has scrolled that row out of sight, the row is painted again along the top of what is seen
// of the grid, until the grid itself goes out of view.

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QTableView;

namespace velx {

class HeadingRowOverlay : public QWidget {
public:
    explicit HeadingRowOverlay(QTableView* grid);

    // Puts the row where it belongs now (hidden while the grid's own row 0 is in sight).
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* enclosingScrollArea();

    QTableView* grid_;
    QPointer<QScrollArea> scroll_;
};

} // namespace velx
