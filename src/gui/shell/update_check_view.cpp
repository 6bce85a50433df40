#include "shell/update_check_view.h"

#include "network/page_fetch.h"
#include "ui_language/interface_strings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace velx {

namespace {

// Shows the page's text and nothing it points to: a fetched page must not make the program
// read local files (or devices) as its pictures or style sheets.
class PageBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int /*type*/, const QUrl& /*name*/) override { return {}; }
};

constexpr int kCannotLoadRow = 790;
constexpr int kNoAnswerRow = 791;
constexpr int kOpenInBrowserRow = 792;
constexpr int kCheckingRow = 793;
constexpr int kNotHttpsRow = 794;
constexpr int kNoHostRow = 795;
constexpr int kHttpStatusRow = 796;
constexpr int kTooLargeRow = 1081;
// What the network module may hold of the answer before the view has read it.
constexpr qint64 kReadBufferBytes = 64 * 1024;
}

UpdateCheckView::UpdateCheckView(QWidget* parent)
    : QWidget(parent), deadline_(new QTimer(this))
{
    // Counted from the request, not from the last byte: a server that trickles its answer
    // is given up on all the same.
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] { giveUp(GiveUp::TimedOut); });
    browser_ = new PageBrowser(this);
    browser_->setObjectName(QStringLiteral("WebBrowser1"));
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &UpdateCheckView::openLink);
    busy_ = new QProgressBar(this);
    busy_->setObjectName(QStringLiteral("UpdateCheckBusy"));
    busy_->setRange(0, 0);
    busy_->setTextVisible(true);
    busy_->hide();

    fallback_ = new QWidget(this);
    fallback_->setObjectName(QStringLiteral("UpdateCheckFallback"));
    fallbackTitle_ = new QLabel(fallback_);
    fallbackTitle_->setWordWrap(true);
    fallbackAddress_ = new QLabel(fallback_);
    fallbackAddress_->setObjectName(QStringLiteral("UpdateCheckAddress"));
    fallbackAddress_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fallbackAddress_->setWordWrap(true);
    fallbackReason_ = new QLabel(fallback_);
    fallbackReason_->setObjectName(QStringLiteral("UpdateCheckReason"));
    fallbackReason_->setWordWrap(true);
    openInBrowser_ = new QPushButton(fallback_);
    openInBrowser_->setObjectName(QStringLiteral("UpdateCheckOpenInBrowser"));
    openInBrowser_->setAutoDefault(false);
    connect(openInBrowser_, &QPushButton::clicked, this, [this] { openLink(address_); });
    auto* fallbackLayout = new QVBoxLayout(fallback_);
    fallbackLayout->addWidget(fallbackTitle_);
    fallbackLayout->addWidget(fallbackAddress_);
    fallbackLayout->addWidget(fallbackReason_);
    fallbackLayout->addWidget(openInBrowser_, 0, Qt::AlignLeft);
    fallbackLayout->addStretch(1);
    fallback_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(busy_);
    layout->addWidget(browser_, 1);
    layout->addWidget(fallback_, 1);
    setMinimumSize(520, 320);
}

UpdateCheckView::~UpdateCheckView() = default;

bool UpdateCheckView::showsFallback() const
{
    return !fallback_->isHidden();
}

void UpdateCheckView::load(const UpdateCheckAddress& address, int language)
{
    stop();
    language_ = language;
    address_ = address.url;
    openInBrowser_->setText(uiText(language_, kOpenInBrowserRow));
    if (address.problem != UpdateUrlProblem::None) {
        showFallback(uiText(language_, address.problem == UpdateUrlProblem::NotHttps ? kNotHttpsRow : kNoHostRow));
        return;
    }
    if (!fetcher_) {
        QString whyNot;
        fetcher_ = makePageFetcher(
            programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_, &whyNot);
        if (!fetcher_) {
            // Told as a request that failed: the reason names the file that was missed.
            showFallback(whyNot);
            emit done();
            return;
        }
    }
    browser_->show();
    busy_->setFormat(uiText(language_, kCheckingRow));
    busy_->show();
    gaveUp_ = GiveUp::No;
    page_.clear();
    // Redirects are followed only to https.
    fetch_ = fetcher_->get(address_, kReadBufferBytes);
    fetch_->onReadyRead = [this] { readArrived(); };
    fetch_->onFinished = [this] { replyFinished(); };
    deadline_->start(timeoutMs_);
}

// The answer is taken as it arrives, so that a page larger than the cap is stopped at the cap
// rather than held whole first.
void UpdateCheckView::readArrived()
{
    if (fetch_ && gaveUp_ == GiveUp::No && !takeArrived())
        giveUp(GiveUp::TooLarge);
}

bool UpdateCheckView::takeArrived()
{
    page_ += fetch_->read(kLargestPage - page_.size());
    return fetch_->bytesAvailable() == 0;
}

void UpdateCheckView::giveUp(GiveUp why)
{
    if (!fetch_ || gaveUp_ != GiveUp::No)
        return;
    gaveUp_ = why;
    fetch_->abort(); // the end follows: replyFinished tells why
}

void UpdateCheckView::stop()
{
    if (fetch_) {
        stopping_ = true;
        fetch_->abort();
        stopping_ = false;
    }
    fetch_.reset();
    deadline_->stop();
    page_.clear();
    busy_->hide();
    fallback_->hide();
    browser_->clear();
    browser_->show();
}

void UpdateCheckView::replyFinished()
{
    if (!fetch_ || stopping_)
        return;
    // Dropped when this ends; its answer is read first.
    const std::unique_ptr<PageFetch> ended = std::move(fetch_);
    fetch_ = nullptr;
    deadline_->stop();
    busy_->hide();
    const int status = ended->httpStatus();
    if (gaveUp_ == GiveUp::TooLarge) {
        showFallback(uiText(language_, kTooLargeRow).arg(kLargestPage / 1024));
    } else if (gaveUp_ == GiveUp::TimedOut || ended->end() == PageFetch::End::Cancelled) {
        showFallback(uiText(language_, kNoAnswerRow));
    } else if (ended->end() == PageFetch::End::Failed) {
        showFallback(ended->errorText());
    } else if (status != 0 && status != 200) {
        showFallback(uiText(language_, kHttpStatusRow) + QString::number(status));
    } else {
        page_ += ended->read(kLargestPage - page_.size());
        if (ended->bytesAvailable() != 0) // what came with the end of the answer
            showFallback(uiText(language_, kTooLargeRow).arg(kLargestPage / 1024));
        else
            browser_->setHtml(QString::fromUtf8(page_));
        page_.clear();
    }
    emit done();
}

void UpdateCheckView::showFallback(const QString& reason)
{
    busy_->hide();
    browser_->hide();
    fallbackTitle_->setText(uiText(language_, kCannotLoadRow));
    fallbackAddress_->setText(address_.toString());
    fallbackReason_->setText(reason);
    openInBrowser_->setEnabled(address_.isValid() && !address_.isEmpty());
    fallback_->show();
    if (address_.isEmpty())
        emit done();
}

void UpdateCheckView::openLink(const QUrl& link)
{
    // Only whole https addresses leave the program; the page cannot point the browser at a
    // local file or another scheme.
    if (link.scheme() == QLatin1String("https") && !link.host().isEmpty())
        QDesktopServices::openUrl(link);
}

} // namespace velx
