#include "shell/update_check_view.h"

#include "ui_language/interface_strings.h"

#include <QDesktopServices>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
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
// What Qt Network may hold of the answer before the view has read it.
constexpr qint64 kReadBufferBytes = 64 * 1024;
}

UpdateCheckView::UpdateCheckView(QWidget* parent)
    : QWidget(parent), network_(new QNetworkAccessManager(this)), deadline_(new QTimer(this))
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
    browser_->show();
    busy_->setFormat(uiText(language_, kCheckingRow));
    busy_->show();
    QNetworkRequest request(address_);
    // Redirects are followed only to https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    gaveUp_ = GiveUp::No;
    page_.clear();
    QNetworkReply* reply = network_->get(request);
    reply->setReadBufferSize(kReadBufferBytes);
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, &UpdateCheckView::readArrived);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { replyFinished(reply); });
    deadline_->start(timeoutMs_);
}

// The answer is taken as it arrives, so that a page larger than the cap is stopped at the cap
// rather than held whole first.
void UpdateCheckView::readArrived()
{
    QNetworkReply* reply = reply_.data();
    if (reply && gaveUp_ == GiveUp::No && !takeArrived(reply))
        giveUp(GiveUp::TooLarge);
}

bool UpdateCheckView::takeArrived(QNetworkReply* reply)
{
    page_ += reply->read(kLargestPage - page_.size());
    return reply->bytesAvailable() == 0;
}

void UpdateCheckView::giveUp(GiveUp why)
{
    QNetworkReply* reply = reply_.data();
    if (!reply || gaveUp_ != GiveUp::No)
        return;
    gaveUp_ = why;
    reply->abort(); // finished follows: replyFinished tells why
}

void UpdateCheckView::stop()
{
    if (QNetworkReply* reply = reply_.data()) {
        stopping_ = true;
        reply->abort();
        stopping_ = false;
    }
    reply_.clear();
    deadline_->stop();
    page_.clear();
    busy_->hide();
    fallback_->hide();
    browser_->clear();
    browser_->show();
}

void UpdateCheckView::replyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != reply_.data() || stopping_)
        return;
    reply_.clear();
    deadline_->stop();
    busy_->hide();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (gaveUp_ == GiveUp::TooLarge) {
        showFallback(uiText(language_, kTooLargeRow).arg(kLargestPage / 1024));
    } else if (gaveUp_ == GiveUp::TimedOut || reply->error() == QNetworkReply::OperationCanceledError) {
        showFallback(uiText(language_, kNoAnswerRow));
    } else if (reply->error() != QNetworkReply::NoError) {
        showFallback(reply->errorString());
    } else if (status != 0 && status != 200) {
        showFallback(uiText(language_, kHttpStatusRow) + QString::number(status));
    } else {
        if (!takeArrived(reply)) // what came with the end of the answer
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
