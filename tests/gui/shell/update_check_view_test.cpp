// The update-check page against local servers that misbehave: one that trickles its answer a
// byte at a time, one whose answer does not end.

#include "gui/shell/gui_test_support.h"
#include "shell/update_check_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <memory>
#include <vector>

namespace velx::testing {
namespace {

const QByteArray kHeader("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n");

// Answers every connection with a header, then with `next` for as long as it gives bytes,
// sent whenever the previous ones have gone out, or every `intervalMs` when set. When `next`
// gives nothing the connection is held open, or closed when `closeAtEnd` is set.
class MisbehavingServer : public QObject {
public:
    MisbehavingServer(std::function<QByteArray()> next, int intervalMs)
        : next_(std::move(next)), intervalMs_(intervalMs)
    {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                serve(socket);
        });
    }

    UpdateCheckAddress address() const
    {
        UpdateCheckAddress address;
        address.url = QUrl(QStringLiteral("http://127.0.0.1:%1/update").arg(server_.serverPort()));
        return address;
    }
    qint64 sent = 0;
    bool closeAtEnd = false;

private:
    void serve(QTcpSocket* socket)
    {
        socket->setParent(this);
        socket->write(kHeader);
        auto sendMore = [this, socket] {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
            const QByteArray bytes = next_();
            if (bytes.isEmpty() && closeAtEnd) {
                socket->disconnectFromHost();
                return;
            }
            sent += bytes.size();
            socket->write(bytes);
        };
        if (intervalMs_ > 0) {
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, sendMore);
            timer->start(intervalMs_);
        } else {
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket, sendMore] {
                if (socket->bytesToWrite() == 0)
                    sendMore();
            });
        }
    }

    QTcpServer server_;
    std::function<QByteArray()> next_;
    int intervalMs_;
};

QString reasonShown(const UpdateCheckView& view)
{
    auto* label = view.findChild<QLabel*>(QStringLiteral("UpdateCheckReason"));
    return label ? label->text() : QString();
}

// A byte every 100 ms keeps a time-out counted from the last byte from ever ending; the
// time-out counted from the request ends it.
TEST(UpdateCheckView, AnAnswerTrickledByteByByteIsGivenUpOnAfterTheTimeOut)
{
    application();
    MisbehavingServer server([] { return QByteArray("x"); }, 100);
    UpdateCheckView view;
    view.setTimeout(800);
    QSignalSpy done(&view, &UpdateCheckView::done);
    view.load(server.address(), kEnglish);
    ASSERT_TRUE(view.loading());
    ASSERT_TRUE(done.wait(15000)) << "still loading; the server sent " << server.sent << " bytes";
    EXPECT_FALSE(view.loading());
    EXPECT_TRUE(view.showsFallback());
    EXPECT_EQ(reasonShown(view), uiText(kEnglish, 791));
    EXPECT_GT(server.sent, 0);
}

// An answer without end (here 64 MiB sent as fast as it is taken, then held open, so that a
// view without the cap neither ends nor takes the machine's memory) stops at the cap.
TEST(UpdateCheckView, AnAnswerWithoutEndStopsAtTheSizeCap)
{
    application();
    constexpr qint64 kSendAtMost = 64 << 20;
    qint64 given = 0;
    MisbehavingServer server([&given] {
        if (given >= kSendAtMost)
            return QByteArray();
        given += 64 * 1024;
        return QByteArray(64 * 1024, 'a');
    }, 0);
    UpdateCheckView view;
    view.setTimeout(60000);
    QSignalSpy done(&view, &UpdateCheckView::done);
    view.load(server.address(), kEnglish);
    ASSERT_TRUE(done.wait(20000)) << "still loading; the server sent " << server.sent << " bytes";
    EXPECT_TRUE(view.showsFallback());
    EXPECT_EQ(reasonShown(view), uiText(kEnglish, 1081).arg(UpdateCheckView::kLargestPage / 1024));
    EXPECT_LT(server.sent, kSendAtMost) << "the whole answer was taken";
}

// A page within the cap that ends is shown, also when it arrives in pieces.
TEST(UpdateCheckView, APageWithinTheCapIsShown)
{
    application();
    int pieces = 0;
    MisbehavingServer server([&pieces]() -> QByteArray {
        ++pieces;
        if (pieces == 1)
            return "<p>Version 3.13";
        if (pieces == 2)
            return " is out</p>";
        return {};
    }, 50);
    server.closeAtEnd = true; // the page ends when the server closes the connection
    UpdateCheckView view;
    view.setTimeout(60000);
    QSignalSpy done(&view, &UpdateCheckView::done);
    view.load(server.address(), kEnglish);
    ASSERT_TRUE(done.wait(15000));
    EXPECT_FALSE(view.showsFallback());
    auto* browser = view.findChild<QTextBrowser*>(QStringLiteral("WebBrowser1"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->toPlainText(), QStringLiteral("Version 3.13 is out"));
}

// The network module is loaded at the first request, from the program's folder: where it is
// missing the view says so as a request that failed, naming the file, and stays usable.
TEST(UpdateCheckView, WithoutItsNetworkModuleTheViewNamesTheFileItMissed)
{
    application();
    QTemporaryDir emptyFolder;
    UpdateCheckView view;
    view.setProgramFolder(emptyFolder.path());
    QSignalSpy done(&view, &UpdateCheckView::done);
    UpdateCheckAddress address;
    address.url = QUrl(QStringLiteral("https://127.0.0.1:9/update"));
    view.load(address, kEnglish);
    EXPECT_EQ(done.count(), 1);
    EXPECT_TRUE(view.showsFallback());
    EXPECT_FALSE(view.loading());
    EXPECT_TRUE(reasonShown(view).contains(QLatin1String("velx-network"))) << reasonShown(view).toStdString();
    auto* button = view.findChild<QPushButton*>(QStringLiteral("UpdateCheckOpenInBrowser"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    // Asked again, it looks again.
    view.load(address, kEnglish);
    EXPECT_EQ(done.count(), 2);
    EXPECT_TRUE(view.showsFallback());
}

} // namespace
} // namespace velx::testing
