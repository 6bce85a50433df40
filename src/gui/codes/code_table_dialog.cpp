/*
 * A modal dialog generates a table of 255 codes from a table number of up to four digits and, once
 * confirmed, writes it into the settings model. CodeTableGrid paints the table with title cells,
 * alternating fills and, when marking is on, red text wherever a cell differs from a reference
 * code list. The dialog owns that reference (codes_) and lends the grid a pointer to it.
 * takeMainGrid copies the model's cells and number into the dialog. Generate fills the grid and
 * arms generated_, and Accept needs that flag, asks for confirmation, copies the cells into the
 * model and commits the edit.
 */
#include "codes/code_table_dialog.h"

#include "common/program_title.h"
#include "shell/screen_room.h"
#include "shell/message_box.h"
#include "ui_language/interface_strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velx {

namespace {

// The table number field holds up to this many digits, and Generate pads the number to this width
// with leading zeros.
constexpr int kTableNumberDigits = 4;
constexpr QRgb kTitleFill = 0xD4D0C8, kOddRowEvenColumn = 0xFFFBF0, kOddRowOddColumn = 0xFFF1CE,
               kEvenRow = 0xF7F5DB;

// Digits only, at most four: what a key press or a paste leaves in the table number field.
QString digitsOnly(const QString& text)
{
    // Keeps the ASCII digits in order and cuts them to four: "12a34 56" gives "1234".
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits.left(kTableNumberDigits);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Grid

CodeTableGrid::CodeTableGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("D1_StringGrid_Kody_Lokali"));
    const QFontMetrics metrics(font());
    // Cells grow beyond kCellWidth and kCellHeight when the font needs more, so a title such as "
    // 0000" fits with a small margin; the +1 on the fixed size leaves room for the last edge.
    cellWidth_ = std::max(kCellWidth, metrics.horizontalAdvance(QStringLiteral(" 0000")) + 4);
    cellHeight_ = std::max(kCellHeight, metrics.height() + 3);
    setFixedSize(kColumns * cellWidth_ + 1, kRows * cellHeight_ + 1);
    setFocusPolicy(Qt::NoFocus);
}

void CodeTableGrid::setMarking(bool on, const CodeList* reference)
{
    marking_ = on;
    reference_ = reference;
    update();
}

QColor CodeTableGrid::fillColour(int column, int row) const
{
    // The title row and column share one fill; odd rows alternate by column, and even rows use a
    // single colour.
    if (column == 0 || row == 0)
        return QColor(kTitleFill);
    if (row % 2 == 1)
        return QColor(column % 2 == 0 ? kOddRowEvenColumn : kOddRowOddColumn);
    return QColor(kEvenRow);
}

QColor CodeTableGrid::textColour(int column, int row) const
{
    // Only cells that map to an apartment from 1 to 255 are compared. With marking on, a cell
    // whose text differs from that apartment's reference code is drawn red.
    const int apartment = SettingsModel::apartmentAtCodesCell(column, row);
    if (marking_ && reference_ && apartment >= 1 && apartment <= 255
        && cellText(column, row) != (*reference_)[apartment - 1])
        return QColor(255, 0, 0);
    return QColor(0, 0, 0);
}

void CodeTableGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell(column * cellWidth_, row * cellHeight_, cellWidth_, cellHeight_);
            // Pen and brush share the fill, so the rectangle shows no separate outline; shrinking
            // it by one pixel keeps it inside its own cell.
            painter.setPen(fillColour(column, row));
            painter.setBrush(fillColour(column, row));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(textColour(column, row));
            const bool title = column == 0 || row == 0;
            // Title cells get a leading space before their text.
            const QString text = title ? QLatin1Char(' ') + cellText(column, row) : cellText(column, row);
            painter.drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Dialog

TForm_Tabela_Kodow::TForm_Tabela_Kodow(SettingsSession& session, AppState& state, QWidget* parent)
    : QDialog(parent), session_(session), model_(session.model()), state_(state)
{
    setObjectName(QStringLiteral("TForm_Tabela_Kodow"));
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setModal(true);

    auto* group = new QGroupBox(this);
    title_ = new QLabel(group);
    title_->setObjectName(QStringLiteral("Label231"));
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    title_->setFont(bold);
    numberCaption_ = new QLabel(group);
    numberCaption_->setObjectName(QStringLiteral("Label234"));
    numberEdit_ = new QLineEdit(group);
    numberEdit_->setObjectName(QStringLiteral("Edit_nr_tabeli_kodow"));
    numberEdit_->setFixedWidth(60);
    // Typed and pasted text alike: digits only, at most four.
    connect(numberEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString digits = digitsOnly(text);
        // Text is rewritten only when something was removed, so valid text is left alone. setText
        // does not emit textEdited, so this does not run again.
        if (digits != text)
            numberEdit_->setText(digits);
    });
    marking_ = new QCheckBox(group);
    marking_->setObjectName(QStringLiteral("D1_CheckBox_Czy_zaznaczac_kody"));
    // The grid reads codes_ through a pointer, so whatever codes_ holds at paint time is the
    // reference.
    connect(marking_, &QCheckBox::toggled, this, [this](bool on) { grid_->setMarking(on, &codes_); });
    generate_ = new QPushButton(group);
    generate_->setObjectName(QStringLiteral("D1_Button_Generuj_tabele_kodow"));
    connect(generate_, &QPushButton::clicked, this, &TForm_Tabela_Kodow::D1_Button_Generuj_tabele_kodowClick);
    accept_ = new QPushButton(group);
    accept_->setObjectName(QStringLiteral("D1_Button_Zatwierdz_zmiane_Parametrow"));
    accept_->setAutoDefault(false);
    connect(accept_, &QPushButton::clicked, this, &TForm_Tabela_Kodow::D1_Button_Zatwierdz_zmiane_ParametrowClick);
    cancel_ = new QPushButton(group);
    cancel_->setObjectName(QStringLiteral("D1_Button_Anuluj_zmiane_Parametrow"));
    // Cancel is the default button and the others have autoDefault off, so Enter closes the dialog
    // without generating or accepting.
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &TForm_Tabela_Kodow::D1_Button_Anuluj_zmiane_ParametrowClick);
    generate_->setAutoDefault(false);
    grid_ = new CodeTableGrid(group);

    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(numberCaption_);
    numberRow->addWidget(numberEdit_);
    numberRow->addWidget(generate_);
    numberRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(marking_);
    buttons->addStretch(1);
    buttons->addWidget(accept_);
    buttons->addWidget(cancel_);
    auto* inside = new QVBoxLayout(group);
    inside->addWidget(title_);
    inside->addLayout(numberRow);
    inside->addWidget(grid_, 0, Qt::AlignHCenter);
    inside->addLayout(buttons);
    // 619 x 528, or what the grid needs in the font in use, where the screen has room
    // (code_windows.cpp); on a smaller screen the content scrolls.
    auto* outer = new QVBoxLayout(scrollingContent(this));
    outer->addWidget(group);

    // Column titles are 0 to 9 and row titles 0, 10, 20 and so on. Code n sits at column n % 10 +
    // 1, row n / 10 + 1, so code 37 is under "7" in the "30" row.
    for (int column = 1; column < CodeTableGrid::kColumns; ++column)
        grid_->setCellText(column, 0, QString::number(column - 1));
    for (int row = 1; row < CodeTableGrid::kRows; ++row)
        grid_->setCellText(0, row, QString::number(10 * (row - 1)));
    grid_->setMarking(false, &codes_);
}

void TForm_Tabela_Kodow::takeMainGrid()
{
    // Copies every cell, titles included, and the table number from the model; codes_ and
    // generated_ are left as they are.
    for (int row = 0; row < CodeTableGrid::kRows; ++row)
        for (int column = 0; column < CodeTableGrid::kColumns; ++column)
            grid_->setCellText(column, row, model_.codesGridText(column, row));
    numberEdit_->setText(model_.codeTableNumber());
}

int TForm_Tabela_Kodow::tableNumberInField() const
{
    return numberEdit_->text().toInt(); // empty: 0
}

void TForm_Tabela_Kodow::applyInterfaceStrings()
{
    const int language = state_.language;
    title_->setText(uiText(language, 450));
    numberCaption_->setText(uiText(language, 451));
    marking_->setText(uiText(language, 452));
    generate_->setText(uiText(language, 453));
    accept_->setText(uiText(language, 454));
    cancel_->setText(uiText(language, 455));
}

void TForm_Tabela_Kodow::showEvent(QShowEvent* event)
{
    // codes_ is rebuilt from the number in the field each time the dialog shows, so marking
    // compares against that number's table.
    codes_ = SetCodeTable(tableNumberInField(), model_.codeSourceTable());
    applyInterfaceStrings();
    grid_->update();
    QDialog::showEvent(event);
    numberEdit_->setFocus();
    numberEdit_->selectAll(); // typing replaces the number
}

void TForm_Tabela_Kodow::D1_Button_Generuj_tabele_kodowClick()
{
    // A short number is padded on the left: "7" becomes "0007" and gives table 7, and an empty
    // field becomes "0000" and gives table 0.
    const QString padded = numberEdit_->text().rightJustified(kTableNumberDigits, QLatin1Char('0'));
    numberEdit_->setText(padded);
    const int number = padded.toInt();
    codes_ = SetCodeTable(number, model_.codeSourceTable());
    // Fills codes 1 to 255 only; cell (1,1), which would hold code 0, keeps its text.
    for (int n = 1; n <= 255; ++n)
        grid_->setCellText(n % 10 + 1, n / 10 + 1, codes_[n - 1]);
    generatedNumber_ = number;
    generated_ = true;
    grid_->update();
}

void TForm_Tabela_Kodow::D1_Button_Zatwierdz_zmiane_ParametrowClick()
{
    const int language = state_.language;
    // Accepting needs a Generate first; without one, a warning is shown and the dialog stays open.
    if (!generated_) {
        MessageBox(uiText(language, 461), QString(), MbWarning);
        return;
    }
    if (MessageBox(uiText(language, 460), QString(), MbQuestion) != IdYes)
        return;
    // The cells are read back from the grid, not from codes_, into the model's codes 1 to 255.
    for (int n = 1; n <= 255; ++n)
        model_.setCode(n, grid_->cellText(n % 10 + 1, n / 10 + 1));
    model_.setCodeTableNumber(codeTableNumberText(generatedNumber_));
    // Cleared so that another accept needs a new Generate first.
    generated_ = false;
    accept();
    // The model has already changed and the dialog has closed by the time the edit is committed
    // and codesAccepted is emitted.
    session_.commitEdit({EditKind::CodeTable, generatedNumber_});
    emit codesAccepted();
}

void TForm_Tabela_Kodow::D1_Button_Anuluj_zmiane_ParametrowClick()
{
    reject();
}

} // namespace velx
