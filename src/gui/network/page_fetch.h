#pragma once
// One GET of a web page for the update-check page. The requests are made by Qt Network inside
// the module velx-network, which the program loads the first time a page is fetched: Qt
// Network and the libraries it brings (Kerberos, the proxy and resolver libraries) are not
// loaded when the program starts.
//
// The module holds no part of the program: it sees only Qt Core and Qt Network, and the
// program sees only the classes below.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace velx {

// A request under way or ended.
class PageFetch {
public:
    enum class End { Answered, Cancelled, Failed };

    virtual ~PageFetch() = default; // a request still under way is stopped, told to nobody

    // Called when bytes have arrived, and once when the request has ended (also after
    // abort()). Either may drop the request.
    std::function<void()> onReadyRead;
    std::function<void()> onFinished;

    virtual QByteArray read(qint64 most) = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual void abort() = 0;
    // After the end: how it ended, the HTTP status (0 when none came) and, for Failed, why.
    virtual End end() const = 0;
    virtual int httpStatus() const = 0;
    virtual QString errorText() const = 0;
};

class PageFetcher {
public:
    virtual ~PageFetcher() = default;
    // Starts a GET of `url`. Redirects are followed only to https; at most `readBuffer`
    // bytes of the answer are held before they are read.
    virtual std::unique_ptr<PageFetch> get(const QUrl& url, qint64 readBuffer) = 0;
};

// The module's entry point, looked up by this name: a new fetcher, owned by the caller.
inline constexpr char kPageFetcherEntry[] = "velxMakePageFetcher";
using PageFetcherFunction = PageFetcher* (*)();

// Where the program looks for the module, in this order: next to the program, then in the
// folder it is installed to. `programFolder`: the folder of the running program.
QStringList networkModuleCandidates(const QString& programFolder);

// A fetcher made by the module found from `programFolder` (loaded at the first call, kept for
// the rest of the run), or null with `error` set to why the module could not be loaded.
std::unique_ptr<PageFetcher> makePageFetcher(const QString& programFolder, QString* error);

} // namespace velx
