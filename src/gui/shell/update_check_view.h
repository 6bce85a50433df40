#pragma once
// The update-check page of the row edit dialog: fetches the page over https through the network
// module (network/page_fetch.h; 10 s at most from the request, 512 KiB at most, a busy bar meanwhile) and shows it in a QTextBrowser, which runs no scripts
// and fetches nothing more. When the page cannot be loaded the view says so: the address, the
// reason and a button that opens the address in the default browser.

#include "common/update_check.h"

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace velx {

class PageFetch;
class PageFetcher;

class UpdateCheckView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 10000;
    static constexpr qint64 kLargestPage = 512 * 1024;

    explicit UpdateCheckView(QWidget* parent = nullptr);
    ~UpdateCheckView() override;

    // Starts loading the page (a request under way is stopped first).
    void load(const UpdateCheckAddress& address, int language);
    // Stops a request under way and empties the view.
    void stop();
    // How long a request may take from its start to its last byte (kTimeoutMs unless a test
    // waits less).
    void setTimeout(int ms) { timeoutMs_ = ms; }
    // The folder the network module is looked for from (the program's own unless a test
    // names another).
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    bool loading() const { return fetch_ != nullptr; }
    bool showsFallback() const;
    QUrl address() const { return address_; }

signals:
    void done(); // the page or the fallback is shown

private:
    enum class GiveUp { No, TimedOut, TooLarge };

    void readArrived();
    // Adds what has arrived to page_; false when that goes past kLargestPage.
    bool takeArrived();
    void giveUp(GiveUp why);
    void replyFinished();
    void showFallback(const QString& reason);
    void openLink(const QUrl& link);

    int language_ = 0;
    int timeoutMs_ = kTimeoutMs;
    QString programFolder_;
    QUrl address_;
    std::unique_ptr<PageFetcher> fetcher_; // made at the first request
    std::unique_ptr<PageFetch> fetch_;     // the request under way
    bool stopping_ = false;
    GiveUp gaveUp_ = GiveUp::No;
    QByteArray page_;   // what has arrived, never more than kLargestPage
    QTimer* deadline_;  // started with the request
    QTextBrowser* browser_;
    QProgressBar* busy_;
    QWidget* fallback_;
    QLabel* fallbackTitle_;
    QLabel* fallbackAddress_;
    QLabel* fallbackReason_;
    QPushButton* openInBrowser_;
};

} // namespace velx
