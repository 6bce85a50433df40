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
}

UpdateCheckView::UpdateCheckView(QWidget* parent)
    : QWidget(parent), network_(new QNetworkAccessManager(this))
{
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
    request.setTransferTimeout(timeoutMs_);
    // Redirects are followed only to https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { replyFinished(reply); });
}

void UpdateCheckView::stop()
{
    if (QNetworkReply* reply = reply_.data()) {
        stopping_ = true;
        reply->abort();
        stopping_ = false;
    }
    reply_.clear();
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
    busy_->hide();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        showFallback(uiText(language_, kNoAnswerRow));
    } else if (reply->error() != QNetworkReply::NoError) {
        showFallback(reply->errorString());
    } else if (status != 0 && status != 200) {
        showFallback(uiText(language_, kHttpStatusRow) + QString::number(status));
    } else {
        const QByteArray page = reply->read(kLargestPage);
        browser_->setHtml(QString::fromUtf8(page));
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
