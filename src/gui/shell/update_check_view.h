#pragma once
// The update-check page of the row edit dialog: fetches the page over https with Qt Network
// (10 s at most, a busy bar meanwhile) and shows it in a QTextBrowser, which runs no scripts
// and fetches nothing more. When the page cannot be loaded the view says so: the address, the
// reason and a button that opens the address in the default browser.

#include "common/update_check.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace velx {

class UpdateCheckView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr qint64 kLargestPage = 512 * 1024;

    explicit UpdateCheckView(QWidget* parent = nullptr);

    // Starts loading the page (a request under way is stopped first).
    void load(const UpdateCheckAddress& address, int language);
    // Stops a request under way and empties the view.
    void stop();
    // How long a request may take (kTimeoutMs unless a test waits less).
    void setTimeout(int ms) { timeoutMs_ = ms; }

    bool loading() const { return !reply_.isNull(); }
    bool showsFallback() const;
    QUrl address() const { return address_; }

signals:
    void done(); // the page or the fallback is shown

private:
    void replyFinished(QNetworkReply* reply);
    void showFallback(const QString& reason);
    void openLink(const QUrl& link);

    int language_ = 0;
    int timeoutMs_ = kTimeoutMs;
    QUrl address_;
    QNetworkAccessManager* network_;
    QPointer<QNetworkReply> reply_;
    bool stopping_ = false;
    QTextBrowser* browser_;
    QProgressBar* busy_;
    QWidget* fallback_;
    QLabel* fallbackTitle_;
    QLabel* fallbackAddress_;
    QLabel* fallbackReason_;
    QPushButton* openInBrowser_;
};

} // namespace velx
