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

#include <algorithm>

namespace velx {

namespace {

// A field of the status line that gives way when the line is short of room (a narrow or
// scaled window): it is painted cut with "…" rather than clipped mid-word, its text stays
// whole (the tooltips carry it), and it keeps room for at least `leastChars` characters.
// A field that holds a note keeps room for the whole note up to `leastChars` characters,
// however little the rest of the line leaves, so that the note is read.
class ElidingLabel : public QLabel {
public:
    enum class Kind { Fact, Note };
    ElidingLabel(QWidget* parent, Kind kind, int leastChars)
        : QLabel(parent)
        , kind_(kind)
        , leastChars_(leastChars)
    {
    }

    QString shown() const
    {
        return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
    }

    QSize minimumSizeHint() const override
    {
        QSize least = QLabel::minimumSizeHint();
        const int frame = least.width() - fontMetrics().horizontalAdvance(text());
        const int room = fontMetrics().averageCharWidth() * leastChars_;
        const int whole = fontMetrics().horizontalAdvance(text());
        if (kind_ == Kind::Note)
            least.setWidth(text().isEmpty() ? 0 : std::max(0, frame) + std::min(whole, room));
        else
            least.setWidth(std::min(least.width(), std::max(0, frame) + room));
        return least;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                              shown(), foregroundRole());
    }

private:
    Kind kind_;
    int leastChars_;
};

// Room kept for each field, in characters (for a note: enough for "84 texts written" in the
// longest of the languages).
constexpr int kLeastFactChars = 8;
constexpr int kLeastMessageChars = 12;
constexpr int kLeastNoteChars = 48;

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
    , connection_(new ElidingLabel(this, ElidingLabel::Kind::Fact, kLeastFactChars))
    , square_(new StatusSquare(this))
    , version_(new ElidingLabel(this, ElidingLabel::Kind::Fact, kLeastFactChars))
    , serial_(new QLabel(this))
    , rts_(new QLabel(this))
    , message_(new ElidingLabel(this, ElidingLabel::Kind::Fact, kLeastMessageChars))
    , note_(new ElidingLabel(this, ElidingLabel::Kind::Note, kLeastNoteChars))
    , serviceMode_(new QLabel(this))
    , noteTimer_(new QTimer(this))
{
    note_->setObjectName(QStringLiteral("Label_komunikat"));
    note_->setTextFormat(Qt::PlainText);
    // A long note (where a backup went) takes the room that is free and is cut there; in a
    // line short of room it still keeps its least room (the unit's facts give way for it).
    // Its whole text is the tooltip.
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
        // The words themselves first (they may be cut on the line), then where the memory is.
        connection_->setToolTip(connection_->text().trimmed() + QLatin1Char('\n')
                                + (simulatorMemory_.isEmpty()
                                       ? uiText(language_, kRowSimulatorNoFile)
                                       : uiText(language_, kRowSimulatorMemory).arg(QDir::toNativeSeparators(simulatorMemory_))));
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

QString StatusLine::shownText(const QLabel* label)
{
    if (const auto* eliding = dynamic_cast<const ElidingLabel*>(label))
        return eliding->shown();
    return label->text();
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
