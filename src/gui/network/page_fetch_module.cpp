// The network module: the update-check page's requests over Qt Network (see page_fetch.h).
// Built as velx-network, loaded by the program when it first fetches a page.

#include "network/page_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace velx {
namespace {

class NetworkPageFetch final : public PageFetch {
public:
    explicit NetworkPageFetch(QNetworkReply* reply) : reply_(reply)
    {
        // The callbacks are copied before they run: the one called may drop this request.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] {
            if (auto call = onReadyRead)
                call();
        });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this] {
            if (auto call = onFinished)
                call();
        });
    }

    ~NetworkPageFetch() override
    {
        if (QNetworkReply* reply = reply_.data()) {
            QObject::disconnect(reply, nullptr, reply, nullptr);
            if (reply->isRunning())
                reply->abort();
            // Not at once: this may run inside one of the reply's own signals.
            reply->deleteLater();
        }
    }

    QByteArray read(qint64 most) override { return reply_ ? reply_->read(most) : QByteArray(); }
    qint64 bytesAvailable() const override { return reply_ ? reply_->bytesAvailable() : 0; }
    void abort() override
    {
        if (reply_)
            reply_->abort();
    }
    End end() const override
    {
        if (!reply_ || reply_->error() == QNetworkReply::OperationCanceledError)
            return End::Cancelled;
        return reply_->error() == QNetworkReply::NoError ? End::Answered : End::Failed;
    }
    int httpStatus() const override
    {
        return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }
    QString errorText() const override { return reply_ ? reply_->errorString() : QString(); }

private:
    QPointer<QNetworkReply> reply_;
};

class NetworkPageFetcher final : public PageFetcher {
public:
    std::unique_ptr<PageFetch> get(const QUrl& url, qint64 readBuffer) override
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = network_.get(request);
        reply->setReadBufferSize(readBuffer);
        return std::make_unique<NetworkPageFetch>(reply);
    }

private:
    QNetworkAccessManager network_;
};

} // namespace
} // namespace velx

extern "C" Q_DECL_EXPORT velx::PageFetcher* velxMakePageFetcher()
{
    return new velx::NetworkPageFetcher;
}
