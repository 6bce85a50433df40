/*
 * Builds the hotel zone page: a header line with a title and the current zone number, the
 * HotelGrid inside a holder widget, and a read-only memo in the same layout cell as the holder.
 * The grid's zoneSelected signal keeps the zone label current. showFrom refills the texts in the
 * chosen language and refits the grid's columns. It then either enables the holder and hides the
 * memo, or disables the holder and lets the memo cover it, depending on the model's hotel setting.
 */
#include "settings/hotel_panel.h"

#include "ui_language/interface_strings.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velx {

HotelPanel::HotelPanel(const SettingsModel& model, QWidget* parent)
    : QWidget(parent)
{
    title_ = new QLabel(this);
    zoneCaption_ = new QLabel(this);
    // Starts at 0 to match HotelGrid's initial zone, since the label only changes when a zone is
    // chosen.
    zone_ = new QLabel(QStringLiteral("0"), this);
    zone_->setObjectName(QStringLiteral("D1_Label_Numer_Strefy_Hotelowej"));

    holder_ = new QWidget(this);
    holder_->setObjectName(QStringLiteral("HotelGridHolder"));
    grid_ = new HotelGrid(model, holder_);
    auto* holderLayout = new QVBoxLayout(holder_);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(grid_);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Napis_do_Hotelu"));
    memo_->setReadOnly(true);
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ignored size policies stop the memo's text from widening or heightening the cell it shares
    // with the grid, so the grid alone decides that cell's size.
    memo_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    memo_->document()->setDocumentMargin(12);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(2);
    auto* header = new QHBoxLayout;
    header->addWidget(title_);
    header->addStretch(1);
    header->addWidget(zoneCaption_);
    header->addWidget(zone_);
    layout->addLayout(header, 0, 0);
    layout->addWidget(holder_, 1, 0);
    // Both widgets share cell (1, 0); the raise below puts the memo on top whenever it is visible.
    layout->addWidget(memo_, 1, 0); // over the grid
    layout->setRowStretch(1, 1);
    memo_->raise();
    connect(grid_, &HotelGrid::zoneSelected, this, [this](int zone) { zone_->setText(QString::number(zone)); });
}

void HotelPanel::showFrom(const SettingsModel& model, int language)
{
    title_->setText(uiText(language, 130));
    zoneCaption_->setText(uiText(language, 131));
    // The string is laid out for a fixed-width box with leading spaces; here each line is
    // indented by the box's own margin instead, so that it wraps nowhere in any language.
    QStringList lines = uiText(language, 139).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    memo_->setPlainText(lines.join(QLatin1Char('\n')));
    grid_->gridModel()->setLanguage(language);
    // Fitting runs after setLanguage because the cell texts, and so their widths, have just
    // changed.
    grid_->fitColumnsToText();
    // D1_ComboBox_Parametry_centrali_bit_5Change: the hotel zones count only with option 5.
    const bool hotel = model.hotelGridEnabled();
    holder_->setEnabled(hotel);
    // The memo is shown exactly when the grid is disabled, so it hides a grid that cannot be used.
    memo_->setVisible(!hotel);
}

} // namespace velx
