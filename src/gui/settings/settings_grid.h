#pragma once
// What the four owner-drawn settings grids share: a read-only table view over a table model
// of the settings model, titles in the first row and column, the palette of the unit's old
// configurator (colours given as 0xBBGGRR values, the order the unit's tools use), a focus
// flag that chooses the highlight colour, and a painting delegate that asks the grid how to
// colour each cell.

#include "editor/settings_model.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>

namespace velx {

// A colour given as 0xBBGGRR.
constexpr QRgb fromBgr(unsigned bgr)
{
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

namespace grid_colour {
inline constexpr unsigned kTitleBrush = 0xF2E4D7;   // clGradientInactiveCaption
inline constexpr unsigned kTitlePen = 0xEAD1B9;     // clGradientActiveCaption
inline constexpr unsigned kFocused = 0x8BD1A9;      // highlight while the grid has the focus
inline constexpr unsigned kUnfocused = 0xC0C0C0;    // highlight otherwise
inline constexpr unsigned kLight = 0xF0FBFF;
inline constexpr unsigned kWarm = 0xCEF1FF;
inline constexpr unsigned kPale = 0xDBF5F7;
inline constexpr unsigned kSand = 0xB8EBEF;
inline constexpr unsigned kDifferentCode = 0x0000FF; // red
} // namespace grid_colour

// A table model over one grid of the settings model. Rows and columns are the grid's, the
// title row and column included; DisplayRole is the cell text in the current language.
class SettingsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SettingsGridModel(const SettingsModel& model, int columns, int rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setLanguage(int language);
    int language() const { return language_; }
    // The settings model changed under the grid: every cell is shown again.
    void refresh();

protected:
    virtual QString cellText(int column, int row) const = 0;
    const SettingsModel& settings() const { return model_; }

private:
    const SettingsModel& model_;
    int columns_;
    int rows_;
    int language_ = 1;
};

// How a grid paints one value cell.
struct CellLook {
    QRgb background = 0;
    QRgb text = qRgb(0, 0, 0);
    bool titleSpace = false; // the text starts with a space, as on the title cells
};

class SettingsGridView : public QTableView {
    Q_OBJECT
public:
    explicit SettingsGridView(QWidget* parent = nullptr);

    // The focus flag of D1_StringGrid_Kody_LokaliEnter / ...Exit.
    bool focusFlag() const { return focusFlag_; }
    QRgb highlightColour() const;

    // Column widths and row height as designed; the grid keeps them as its least size and
    // shares out any extra room among the value columns.
    void setDesignedSizes(const QList<int>& columnWidths, int rowHeight);
    // Widens a column whose texts (in the current language and font) do not fit its designed
    // width; run after the texts change.
    void fitColumnsToText();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Painting of a value cell (column and row >= 1).
    virtual CellLook valueCellLook(int column, int row) const = 0;
    // Whether a value cell is painted again with the highlight colour.
    virtual bool highlighted(int column, int row) const = 0;
    // Whether title cells show their text after a space.
    virtual bool spacedTitles() const { return true; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Enter, the keypad's Enter, F2 and Space open the row edit dialog for the current cell as
    // a double click does; when it has closed the keyboard carries on from the same cell.
    void keyPressEvent(QKeyEvent* event) override;
    // Asks for the row edit dialog of the current cell (double click, keys).
    virtual void requestEdit() = 0;
    // The current cell moved to a value cell (by a click or a key): the grid's click rule.
    virtual void cellChosen(int column, int row) = 0;

private:
    void shareOutWidth();

    bool focusFlag_ = false;
    QList<int> baseWidths_;     // as designed
    QList<int> designedWidths_; // as designed, or wider where the texts need it
    int rowHeight_ = 16;
};

// Paints the cells of a SettingsGridView as the grid asks.
class SettingsGridDelegate : public QStyledItemDelegate {
public:
    explicit SettingsGridDelegate(SettingsGridView* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Writes the cell's text left in the box, centred in its height, as drawText would:
    // each distinct text is laid out once and drawn from then on as it was laid out.
    void drawCellText(QPainter* painter, const QRect& box, const QString& text) const;

    SettingsGridView* grid_;
    mutable QHash<QString, QStaticText> laidOut_; // for laidOutFont_
    mutable QFont laidOutFont_;
    mutable qreal lineHeight_ = 0;
};

} // namespace velx
