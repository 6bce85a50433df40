/*
 * Builds the three Info-menu dialogs and the link-opening and printing helpers they share.
 * Printing and link opening go through process-wide handlers kept in function-local statics:
 * setPrintDialogHandler and setLinkOpener swap them in, and while a handler is empty the real
 * print dialog or QDesktopServices is used. TO_USB and TAbout build one widget per language in
 * their constructors and call prepare(0); later prepare calls only choose which one shows.
 * TForm_Help instead refills its single text from the settings model. Each prepare re-fits the
 * window to the screen, and TAbout handles hover colours and clicks on its plain labels through
 * its own event filter.
 */
#include "service/info_windows.h"

#include "printing/print_job.h"
#include "shell/screen_room.h"
#include "service_tools/info_texts.h"
#include "service_tools/quick_reference.h"

#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace velx {

namespace {

// Function-local static, so the handler exists on first use whatever the order of static
// initialisation. It starts empty, which makes printPlainText fall back to the print job's own
// dialog.
PrintDialogHandler& printHandler()
{
    static PrintDialogHandler handler;
    return handler;
}

// Same pattern as printHandler: while this opener is empty, openLink hands links to
// QDesktopServices.
LinkOpener& linkOpener()
{
    static LinkOpener opener;
    return opener;
}

QFont verdana12()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    return font;
}

// Every long text in these windows uses this read-only box. The vertical scroll bar stays shown
// however short the text is.
QPlainTextEdit* readOnlyText(QWidget* parent, const QString& name, const QString& text)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFont(verdana12());
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(text);
    return memo;
}

// The "Info" heading shared by TO_USB and TForm_Help. Its caption is fixed, and prepare does not
// translate it.
QLabel* titleLabel(QWidget* parent)
{
    auto* title = new QLabel(QStringLiteral("Info"), parent);
    title->setObjectName(QStringLiteral("Label1"));
    QFont font = title->font();
    font.setBold(true);
    font.setPixelSize(16);
    title->setFont(font);
    return title;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void centreOver(QWidget* dialog)
{
    // Within the screen, where a scaled screen is smaller than the window.
    fitToScreen(dialog, dialog->size(), dialog->parentWidget());
}

// The about window's picture: a plain band with the program's name, in the language's words.
QPixmap aboutPicture(int index)
{
    // Rows follow the picture index: 0 Polish, 1 English, 2 German. Column 0 is the subtitle under
    // the name and column 1 the heading above the links. TAbout's constructor passes only indices
    // 0 to 2, one for each of its three image labels.
    static const char* const kWords[3][2] = {
        {"Program konfiguracyjny central domofonowych", "Kontakt"},
        {"Configuration program for door-intercom central units", "Contact"},
        {"Konfigurationsprogramm f\u00fcr T\u00fcrsprechzentralen", "Kontakt"},
    };
    QPixmap pixmap(TAbout::kWidth, TAbout::kHeight);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, TAbout::kWidth, 0);
    band.setColorAt(0, QColor(0x2F6FA8));
    band.setColorAt(1, QColor(0x8FBCE0));
    // The top 110 pixels are the gradient band holding the name and subtitle. The heading at y 126
    // sits below it, just above the link labels that TAbout places at y 166, 196 and 226.
    p.fillRect(QRect(0, 0, TAbout::kWidth, 110), band);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(28, 10, 400, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELX"));
    font.setPixelSize(15);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(30, 74, 600, 26), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kWords[index][0]));
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1E2A36));
    p.drawText(QRect(30, 126, 300, 28), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kWords[index][1]));
    p.setPen(QPen(QColor(0x9DB1C4), 1));
    // The half-pixel offset puts the 1-pixel outline on pixel centres, so the antialiased frame
    // stays sharp and inside the pixmap.
    p.drawRect(QRectF(0.5, 0.5, TAbout::kWidth - 1, TAbout::kHeight - 1));
    return pixmap;
}

// hover switches links between these two colours. prepare also resets every link to grey, so a
// link left green when the window closed is grey at the next showing.
const QColor kLinkGrey(0x50, 0x50, 0x50);
const QColor kHoverGreen(0xB4, 0xDC, 0x46);

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    // Without auto-fill, a child widget does not paint its Window colour, and the palette change
    // would not show.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

PrintDialogHandler setPrintDialogHandler(PrintDialogHandler handler)
{
    // Installs the new handler and returns the old one, so a caller can put it back later. Passing
    // an empty function restores the real dialog.
    return std::exchange(printHandler(), std::move(handler));
}

LinkOpener setLinkOpener(LinkOpener opener)
{
    return std::exchange(linkOpener(), std::move(opener));
}

// The https/mailto check runs before either opener. A replaced opener therefore only sees links
// that would really be opened, and a refused link just returns false with no message.
bool openLink(const QUrl& url)
{
    if (!service::isOpenableLink(url))
        return false;
    if (linkOpener())
        return linkOpener()(url);
    return QDesktopServices::openUrl(url);
}

bool printPlainText(QWidget* parent, const QString& text, int language)
{
    const std::unique_ptr<PrintJob> job = startPrintJob(PrintJob::Resolution::Screen, language);
    // A null job ends the call with false before any dialog is shown.
    if (!job)
        return false;
    // A set handler takes the dialog's place and decides using the job's printer. In both paths,
    // false means nothing is printed.
    const bool confirmed = printHandler() ? printHandler()(job->printer(), parent) : job->runDialog(parent);
    if (!confirmed)
        return false;
    // The whole text is laid out as one document, and QTextDocument::print splits it into pages on
    // the job's device.
    QTextDocument document;
    document.setPlainText(text);
    document.print(job->device());
    return true;
}

// ---------------------------------------------------------------------------------------

TO_USB::TO_USB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("O_USB"));
    setWindowTitle(QStringLiteral("USB"));
    resize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->addWidget(titleLabel(this));
    // The order matches memos_: index 0 Polish, 1 English, 2 German. The strings become the memos'
    // object names.
    const std::pair<const char*, service::CableTextLanguage> texts[3] = {
        {"Memo1", service::CableTextLanguage::Polish},
        {"Memo2", service::CableTextLanguage::English},
        {"Memo3", service::CableTextLanguage::German},
    };
    // All three texts are made once here. prepare only toggles which memo is visible, so changing
    // the language rebuilds nothing.
    for (std::size_t i = 0; i < memos_.size(); ++i) {
        memos_[i] = readOnlyText(this, QString::fromLatin1(texts[i].first), service::cableText(texts[i].second));
        column->addWidget(memos_[i], 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* print = button(this, "Button_drukuj", QStringLiteral("Drukuj"));
    QPushButton* ok = button(this, "Button1", QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addWidget(print);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(print, &QPushButton::clicked, this, &TO_USB::Button_drukujClick);
    // Chooses the language-0 text, so some memo is already chosen if the window is shown before
    // any prepare call.
    prepare(0);
}

void TO_USB::prepare(int language)
{
    language_ = language;
    const service::CableTextLanguage shown = service::cableTextFor(language);
    // Each memo is shown only when its language equals what cableTextFor picked, so at most one is
    // visible.
    memos_[0]->setVisible(shown == service::CableTextLanguage::Polish);
    memos_[1]->setVisible(shown == service::CableTextLanguage::English);
    memos_[2]->setVisible(shown == service::CableTextLanguage::German);
    centreOver(this);
}

QPlainTextEdit* TO_USB::visibleText() const
{
    // Uses isHidden, not isVisible, so the answer is right while the dialog itself is not on
    // screen; there isVisible would be false for all three.
    for (QPlainTextEdit* memo : memos_)
        if (!memo->isHidden())
            return memo;
    return nullptr;
}

void TO_USB::Button_drukujClick()
{
    // Regenerates the text from language_ instead of reading a memo. It is the same source text
    // the visible memo was filled from.
    printPlainText(this, service::cableText(service::cableTextFor(language_)), language_);
}

// ---------------------------------------------------------------------------------------

TForm_Help::TForm_Help(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Help"));
    setWindowTitle(QStringLiteral("VELX"));
    resize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    column->addWidget(titleLabel(this));
    memo_ = readOnlyText(this, QStringLiteral("Memo1"), QString());
    column->addWidget(memo_, 1);
    auto* linkRow = new QHBoxLayout;
    auto* caption = new QLabel(service::manualsLinkCaption(), this);
    caption->setObjectName(QStringLiteral("Label2"));
    auto* link = new QLabel(this);
    link->setObjectName(QStringLiteral("Label_Instrukcja"));
    const QString address = service::manualsPage().toString();
    // The address is HTML-escaped once and used both as the href and as the visible text.
    link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // External opening is off, so every click goes through openLink, with its https/mailto check
    // and its replaceable opener.
    link->setOpenExternalLinks(false);
    connect(link, &QLabel::linkActivated, this, [](const QString& url) { openLink(QUrl(url)); });
    linkRow->addWidget(caption);
    linkRow->addWidget(link);
    linkRow->addStretch(1);
    QPushButton* print = button(this, "Button_drukuj", QStringLiteral("Drukuj"));
    QPushButton* ok = button(this, "Button1", QStringLiteral("OK"));
    ok->setDefault(true);
    linkRow->addWidget(print);
    linkRow->addWidget(ok);
    column->addLayout(linkRow);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(print, &QPushButton::clicked, this, &TForm_Help::Button_drukujClick);
}

void TForm_Help::prepare(int language, const SettingsModel& model)
{
    language_ = language;
    // The reference is rebuilt at every prepare, so it follows the model's current central unit
    // rather than the one at construction.
    memo_->setPlainText(quickReference(model, language));
    centreOver(this);
}

void TForm_Help::Button_drukujClick()
{
    // Prints exactly what the memo holds, that is, the text of the last prepare; before any
    // prepare it is empty.
    printPlainText(this, memo_->toPlainText(), language_);
}

// ---------------------------------------------------------------------------------------

TAbout::TAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("About"));
    // The size is fixed because the pictures and every label are placed at absolute coordinates on
    // this 658 by 315 area.
    setFixedSize(kWidth, kHeight);
    setBackground(this, Qt::white);
    // Three full-size picture labels are stacked at the origin and each is drawn once here.
    // prepare hides all three and shows at most one.
    for (std::size_t i = 0; i < images_.size(); ++i) {
        images_[i] = new QLabel(this);
        images_[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        images_[i]->setGeometry(0, 0, kWidth, kHeight);
        images_[i]->setPixmap(aboutPicture(static_cast<int>(i)));
    }
    QFont linkFont(QStringLiteral("Roboto"));
    linkFont.setPixelSize(14);
    linkFont.setUnderline(true);
    // The links are ordinary labels that filter their events through this dialog. Their hover
    // colour and clicks come from eventFilter, not from link handling in QLabel.
    const auto link = [&](const char* name, int top) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(linkFont);
        label->setCursor(Qt::PointingHandCursor);
        label->setGeometry(30, top, 420, 24);
        setTextColour(label, kLinkGrey);
        label->installEventFilter(this);
        return label;
    };
    home_ = link("Label6", 166);
    support_ = link("Label_wsparcie", 196);
    mail_ = link("Label3", 226);
    // The home page does not depend on the language, so it is set once here. The support site and
    // mail address are set in prepare.
    home_->setText(service::homePage().toString());

    okBox_ = new QGroupBox(this);
    okBox_->setObjectName(QStringLiteral("GroupBox1"));
    // Anchored 120 pixels from the right and 70 from the bottom edge, so with 658 by 315 the box
    // sits at x 538, y 245.
    okBox_->setGeometry(kWidth - 120, kHeight - 70, 90, 44);
    okBox_->setCursor(Qt::PointingHandCursor);
    setBackground(okBox_, Qt::white);
    okLabel_ = new QLabel(QStringLiteral("OK"), okBox_);
    okLabel_->setObjectName(QStringLiteral("Label_OK"));
    QFont bold = okLabel_->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    okLabel_->setFont(bold);
    okLabel_->setAlignment(Qt::AlignCenter);
    okLabel_->setGeometry(0, 0, 90, 44);
    // Both are filtered because the label covers the whole 90 by 44 box: a click usually lands on
    // the label, while leaving the box is reported by either one.
    okBox_->installEventFilter(this);
    okLabel_->installEventFilter(this);
    prepare(0);
}

void TAbout::prepare(int language)
{
    language_ = language;
    for (QLabel* image : images_)
        image->hide();
    // aboutPictureFor gives a 1-based picture number, for example 2 shows images_[1]. A result of
    // 0 leaves every picture hidden.
    if (const int picture = service::aboutPictureFor(language))
        images_[static_cast<std::size_t>(picture - 1)]->show();
    support_->setText(service::supportSite(language).toString());
    mail_->setText(service::supportAddress(language));
    // Raising keeps the links above the picture labels, which were created earlier and cover the
    // whole window.
    for (QWidget* widget : {static_cast<QWidget*>(home_), static_cast<QWidget*>(support_), static_cast<QWidget*>(mail_)}) {
        widget->raise();
        setTextColour(widget, kLinkGrey);
    }
    okBox_->raise();
    // Clears any hover green left on the OK box when the window last closed.
    setBackground(okBox_, Qt::white);
    centreOver(this);
}

// The result is 1-based to match aboutPictureFor, for example images_[2] visible gives 3.
int TAbout::visiblePicture() const
{
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (!images_[i]->isHidden())
            return static_cast<int>(i) + 1;
    return 0;
}

void TAbout::hover(QWidget* widget, bool on)
{
    if (widget == okBox_ || widget == okLabel_) {
        // Moving from the label onto the box around it leaves the label, not the box.
        const bool overBox = on || okBox_->rect().contains(okBox_->mapFromGlobal(QCursor::pos()));
        // On a Leave from the label while the cursor is still inside the box, overBox stays true
        // and the box stays green. It turns white only when the cursor is outside the box's
        // rectangle.
        setBackground(okBox_, overBox ? kHoverGreen : QColor(Qt::white));
    }
    else
        setTextColour(widget, on ? kHoverGreen : kLinkGrey);
}

bool TAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        hover(widget, true);
        break;
    case QEvent::Leave:
        hover(widget, false);
        break;
    case QEvent::MouseButtonRelease:
        // Only left-button releases act. Other buttons fall through to the dialog's default
        // filtering.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        if (widget == okBox_ || widget == okLabel_)
            accept();
        else if (widget == home_)
            openLink(service::homePage());
        else if (widget == support_)
            openLink(service::supportSite(language_));
        else if (widget == mail_)
            openLink(service::supportMail(language_));
        // Every left release on a filtered widget is consumed here, including one that matched no
        // branch.
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velx
