#include "shell/status_line.h"

#include "common/central_versions.h"
#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QPainter>
#include <QStyle>

namespace velx {

namespace {

// A note that does not fit is cut with "…" where it is painted; its text stays whole (and is
// the tooltip).
class ElidedNoteLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

} // namespace

StatusSquare::StatusSquare(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setFixedSize(28, 16);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

void StatusSquare::setSquareColour(const QColor& colour)
{
    // The poll says the same ten times a second: repaint only for a change.
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void StatusSquare::paintEvent(QPaintEvent*)
{
    if (!colour_.isValid())
        return;
    QPainter p(this);
    // The square covers the left half of the panel, one pixel below its top edge.
    p.fillRect(QRect(QPoint(0, 1), QPoint(13, height() - 1)), colour_);
    p.setPen(colour_.darker(160));
    p.drawRect(QRect(QPoint(0, 1), QPoint(13, height() - 1)));
}

StatusLine::StatusLine(QWidget* parent)
    : QFrame(parent)
    , connection_(new QLabel(this))
    , square_(new StatusSquare(this))
    , version_(new QLabel(this))
    , serial_(new QLabel(this))
    , rts_(new QLabel(this))
    , message_(new QLabel(this))
    , note_(new ElidedNoteLabel(this))
    , serviceMode_(new QLabel(this))
    , noteTimer_(new QTimer(this))
{
    note_->setObjectName(QStringLiteral("Label_komunikat"));
    note_->setTextFormat(Qt::PlainText);
    // A long note (where a backup went) takes the room that is free and is cut there rather
    // than pushing the unit's facts aside; its whole text is the tooltip.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    noteTimer_->setSingleShot(true);
    connect(noteTimer_, &QTimer::timeout, note_, &QLabel::clear);
    connect(noteTimer_, &QTimer::timeout, note_, [this] { note_->setToolTip(QString()); });
    setObjectName(QStringLiteral("StatusLine"));
    connection_->setObjectName(QStringLiteral("Label2_status_baru"));
    version_->setObjectName(QStringLiteral("Label221_status_baru"));
    serial_->setObjectName(QStringLiteral("Label_serial_numer"));
    rts_->setObjectName(QStringLiteral("Label_RTX"));
    message_->setObjectName(QStringLiteral("Label_device_message"));

    QFont bold = serial_->font();
    bold.setBold(true);
    serial_->setFont(bold);
    serial_->setText(QStringLiteral("Sn:"));
    rts_->setText(QStringLiteral("OFF"));
    message_->setStyleSheet(QStringLiteral("color: #A02020;"));
    for (QLabel* label : {connection_, version_, serial_, rts_, message_})
        label->setTextFormat(Qt::PlainText);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(8);
    layout->addWidget(connection_);
    layout->addWidget(square_, 0, Qt::AlignVCenter);
    layout->addWidget(version_);
    layout->addWidget(serial_);
    // The RTS level is set apart, so that "ON" or "OFF" cannot be read as the serial number.
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);
    layout->addWidget(rts_);
    layout->addWidget(message_, 1);
    layout->addWidget(note_, 3);
    serviceMode_->setObjectName(QStringLiteral("Label_tryb_serwisowy"));
    serviceMode_->setTextFormat(Qt::PlainText);
    serviceMode_->setStyleSheet(QStringLiteral("color: #ffffff; background: #b03020; font-weight: bold; padding: 0 6px;"));
    serviceMode_->hide();
    layout->addWidget(serviceMode_);
}

void StatusLine::setServiceMode(bool on)
{
    serviceMode_->setVisible(on);
    showTexts();
}

void StatusLine::setLanguage(int language)
{
    language_ = language;
    showTexts();
}

void StatusLine::showTexts()
{
    // In a narrow window the texts may be cut: the whole text stays at hand as a tooltip.
    const auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        label->setToolTip(text.trimmed());
    };
    rts_->setToolTip(uiText(language_, kRowRtsTooltip));
    serviceMode_->setText(uiText(language_, kRowServiceMode));
    if (simulated_ && connectionRow_ == kRowCablePresent) {
        connection_->setText(uiText(language_, kRowSimulatedUnit));
        connection_->setToolTip(simulatorMemory_.isEmpty()
                                    ? uiText(language_, kRowSimulatorNoFile)
                                    : uiText(language_, kRowSimulatorMemory).arg(QDir::toNativeSeparators(simulatorMemory_)));
    } else {
        show(connection_, connectionRow_ ? uiText(language_, connectionRow_) : QString());
    }
    if (connectionRow_ == kCableRefusedStatusRow)
        show(message_, uiText(language_, refusalRow_));
    show(version_, showingUnit_ ? uiText(language_, kRowConnectedUnit) + unitWords_
                                : uiText(language_, kRowSupportedVersions));
}

void StatusLine::setSimulatedUnit(const QString& memoryFile)
{
    simulated_ = true;
    simulatorMemory_ = memoryFile;
    showTexts();
}

void StatusLine::showNoCable()
{
    square_->setSquareColour(StatusSquare::kDisconnected);
    connectionRow_ = kRowNoCable;
    showingUnit_ = false;
    showTexts();
    setRts(false);
    serial_->setText(QStringLiteral("Sn:"));
    serialDigits_.clear();
    message_->clear();
}

void StatusLine::showCableRefused(int reasonRow)
{
    showNoCable();
    connectionRow_ = kCableRefusedStatusRow;
    refusalRow_ = reasonRow;
    showTexts();
}

void StatusLine::showCablePresent()
{
    square_->setSquareColour(StatusSquare::kConnected);
    if (connectionRow_ == kCableRefusedStatusRow)
        message_->clear();
    if (connectionRow_ != kRowCablePresent) {
        connectionRow_ = kRowCablePresent;
        showTexts();
    }
}

void StatusLine::showUnit(const device::UnitStatus& unit)
{
    const CentralVersion* version = findCentralVersion(unit.version.code);
    if (version && version->readsSerialNumber) {
        serial_->setText(serialWords(unit.serial));
        serialDigits_ = unit.serial.state == device::SerialNumber::State::Read ? unit.serial.digits : QString();
    }
    unitWords_ = unitStatusWords(unit);
    showingUnit_ = true;
    showTexts();
}

void StatusLine::setRts(bool high)
{
    rts_->setText(high ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

bool StatusLine::rtsHigh() const
{
    return rts_->text() == QLatin1String("ON");
}

void StatusLine::showNote(const QString& text, int ms)
{
    note_->setText(text);
    note_->setToolTip(text);
    noteTimer_->start(ms);
}

void StatusLine::showDeviceMessages(const QStringList& messages)
{
    message_->setText(messages.join(QStringLiteral("; ")));
}

} // namespace velx
