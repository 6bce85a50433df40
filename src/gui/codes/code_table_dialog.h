#pragma once
// TForm_Tabela_Kodow: the code table dialog. The installer types a table number, Generate
// fills the dialog's grid with that table's 255 codes, and Accept (after a question) puts them
// into the main window's codes and the table number into its label. With marking on, the
// grid paints in red every code that differs from the dialog's own code list (the last one it
// generated); the main window's grid keeps its own reference and never changes this marking.

#include "codes/code_table.h"
#include "editor/settings_model.h"
#include "session/app_state.h"
#include "session/settings_session.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velx {

// The dialog's grid D1_StringGrid_Kody_Lokali: 11 x 27 cells of 30 x 16, titles in column 0
// and row 0, apartment n at column n % 10 + 1, row n / 10 + 1.
class CodeTableGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = SettingsModel::kCodesGridColumns, kRows = SettingsModel::kCodesGridRows;
    // The classic cell is 30 x 16; a cell grows when the font needs more room for "0000".
    static constexpr int kCellWidth = 30, kCellHeight = 16;

    explicit CodeTableGrid(QWidget* parent = nullptr);

    QString cellText(int column, int row) const { return cells_[index(column, row)]; }
    void setCellText(int column, int row, const QString& text) { cells_[index(column, row)] = text; }
    // The colour a cell's text is painted in (red for a marked code, else black).
    QColor textColour(int column, int row) const;
    QColor fillColour(int column, int row) const;

    void setMarking(bool on, const CodeList* reference);

protected:
    void paintEvent(QPaintEvent* event) override;

    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }

private:
    static int index(int column, int row) { return row * kColumns + column; }
    int cellWidth_ = kCellWidth;
    int cellHeight_ = kCellHeight;
    std::array<QString, kColumns * kRows> cells_;
    bool marking_ = false;
    const CodeList* reference_ = nullptr;
};

class TForm_Tabela_Kodow : public QDialog {
    Q_OBJECT
public:
    TForm_Tabela_Kodow(SettingsSession& session, AppState& state, QWidget* parent = nullptr);

    // What the main window's button does before showing the dialog: the main grid's cells and
    // its table number into the dialog.
    void takeMainGrid();

    // Handlers.
    void D1_Button_Generuj_tabele_kodowClick();
    void D1_Button_Zatwierdz_zmiane_ParametrowClick();
    void D1_Button_Anuluj_zmiane_ParametrowClick();

    bool generated() const { return generated_; }
    CodeTableGrid* grid() const { return grid_; }

signals:
    // Accept changed the main window's codes and table number (and rebuilt the image).
    void codesAccepted();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyInterfaceStrings();
    int tableNumberInField() const; // an empty field counts as 0

    SettingsSession& session_; // the accepted codes are committed here
    SettingsModel& model_;
    AppState& state_;
    CodeList codes_;               // the dialog's own list: the last one it generated
    bool generated_ = false;
    int generatedNumber_ = 0;

    QLabel* title_;
    QLabel* numberCaption_;
    QLineEdit* numberEdit_;
    QCheckBox* marking_;
    QPushButton* generate_;
    QPushButton* accept_;
    QPushButton* cancel_;
    CodeTableGrid* grid_;
};

} // namespace velx
