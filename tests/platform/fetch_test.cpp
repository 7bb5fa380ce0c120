/*
 * Exercises the fetch helpers against a real HTTP server on a loopback port: FetchToFile
 * downloading a path into a file, FetchBytes with a byte limit, and FetchBody and
 * FetchBodyWithHeaders sorting results into Ok, HttpError or NetworkError. The WebServer fixture
 * serves fixed routes from its own thread. It keeps the headers of the last config request so
 * tests can check what the client sent. The failure tests also check that the target keeps its old
 * content and that no extra file is left behind.
 */
#include "platform/fetch.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>
#include <thread>

namespace {

// A small web server on a free loopback port, recording the headers it was sent.
class WebServer {
  public:
    // Routes are registered before binding. bind_to_any_port picks a free port and listening runs
    // on thread_. The constructor spins until the server runs, so no request races the start.
    WebServer() {
        server_.Get(
            "/config/Dirconfig.txt", [this](const httplib::Request& req, httplib::Response& res) {
                record(req);
                res.set_content("[DIRSERVERCOUNT]\r\nCOUNT=1\r\n", "application/octet-stream");
            });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "application/octet-stream");
        });
        server_.Get("/broken",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length 5 keeps the bytes after the embedded NUL. A fetch that treats
            // the body as text or a C string would alter or cut these bytes.
            res.set_content(std::string("\0\r\n\x1a\xff", 5), "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // stop comes before join, because listen_after_bind only returns once the server is stopped.
    ~WebServer() {
        server_.stop();
        thread_.join();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    // Empty when the header was not sent or when no config request has been recorded yet.
    std::string header(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);  // guards headers_, written by the server thread
        return headers_.count(name) ? headers_.find(name)->second : std::string();
    }

  private:
    // Replaces the whole map, so header() reflects only the latest request to the config route.
    // Other routes record nothing.
    void record(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex_);
        headers_ = req.headers;
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    httplib::Headers headers_;
};

// Returns the text <missing> instead of an empty array, so a vanished file is not mistaken for an
// empty one.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(Fetch, DownloadsIntoTheFileBypassingCaches) {
    WebServer web;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Dirconfig.ini"));
    WriteFile(target, "old");
    ASSERT_TRUE(FetchToFile(web.base(), QStringLiteral("/config/Dirconfig.txt"), target));
    EXPECT_EQ(ReadFile(target), QByteArray("[DIRSERVERCOUNT]\r\nCOUNT=1\r\n"));
    EXPECT_EQ(web.header("Cache-Control"), "no-cache");
    EXPECT_EQ(web.header("Pragma"), "no-cache");
}

TEST(Fetch, AFailedDownloadNeverReplacesAGoodFile) {
    WebServer web;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Dirconfig.ini"));
    WriteFile(target, "good");
    // Three failures follow: a 404, a port with nothing listening and an unsupported scheme. None
    // of them may touch the good file.
    EXPECT_FALSE(FetchToFile(web.base(), QStringLiteral("/no/such/file"), target));  // 404
    EXPECT_FALSE(FetchToFile(QStringLiteral("http://127.0.0.1:1"), QStringLiteral("/x"), target));
    EXPECT_FALSE(FetchToFile(QStringLiteral("ftp://127.0.0.1"), QStringLiteral("/x"), target));
    EXPECT_EQ(ReadFile(target), QByteArray("good"));
    // Hidden entries are listed too, so a leftover dot-named file would also fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Dirconfig.ini")});
}

TEST(Fetch, CreatesTheFolderAndKeepsBytesAsTheyAre) {
    WebServer web;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("LogPic/banner.gif"));
    ASSERT_TRUE(FetchToFile(web.base(), QStringLiteral("/binary"), target));
    EXPECT_EQ(ReadFile(target), QByteArray("\0\r\n\x1a\xff", 5));
}

TEST(Fetch, BytesStopAtTheLimitAndErrorsGiveNothing) {
    WebServer web;
    // The 5000-byte body is cut to the 64-byte limit rather than treated as a failure.
    EXPECT_EQ(FetchBytes(web.base() + QStringLiteral("/big"), 64), QByteArray(64, 'b'));
    EXPECT_EQ(FetchBytes(web.base() + QStringLiteral("/binary"), 64),
              QByteArray("\0\r\n\x1a\xff", 5));
    EXPECT_EQ(FetchBytes(web.base() + QStringLiteral("/missing"), 64), std::nullopt);
    EXPECT_EQ(FetchBytes(QStringLiteral("http://127.0.0.1:1/x"), 64), std::nullopt);
}

// A server that an HTTP error marks as missing a file is told from one that cannot be reached
// or never answers (a listening socket that accepts nothing).
TEST(Fetch, BodyTellsHttpErrorsFromNetworkErrors) {
    WebServer web;
    // This socket is bound and listening but never accepts, so connections queue in the backlog
    // and no reply ever comes. The fetch can only end by timing out.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    // Binding left the port at 0, so getsockname reads back the port the kernel chose.
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const QString silentUrl = QStringLiteral("http://127.0.0.1:%1/x").arg(ntohs(address.sin_port));

    struct Case {
        QString url;
        FetchOutcome outcome;
    } cases[] = {{web.base() + QStringLiteral("/binary"), FetchOutcome::Ok},
                 {web.base() + QStringLiteral("/missing"), FetchOutcome::HttpError},
                 {web.base() + QStringLiteral("/broken"), FetchOutcome::HttpError},
                 {QStringLiteral("http://127.0.0.1:1/x"), FetchOutcome::NetworkError},
                 {silentUrl, FetchOutcome::NetworkError}};
    for (const Case& c : cases) {
        const FetchResult result = FetchBody(c.url, 64, 1);
        EXPECT_EQ(result.outcome, c.outcome) << c.url.toStdString();
        // Every non-Ok outcome must come with an empty body.
        EXPECT_EQ(result.body.isEmpty(), c.outcome != FetchOutcome::Ok);
    }
    close(silent);
}

TEST(Fetch, ExtraHeadersAreSentAndTheStatusIsReported) {
    WebServer web;
    const FetchResult ok = FetchBodyWithHeaders(
        web.base() + QStringLiteral("/config/Dirconfig.txt"), {"Authorization: Basic YTpi"}, 64, 5);
    EXPECT_EQ(ok.outcome, FetchOutcome::Ok);
    EXPECT_EQ(ok.httpStatus, 200);
    EXPECT_EQ(web.header("Authorization"), "Basic YTpi");
    EXPECT_EQ(web.header("Cache-Control"), "no-cache");  // the usual headers stay
    const FetchResult broken =
        FetchBodyWithHeaders(web.base() + QStringLiteral("/broken"), {}, 64, 5);
    EXPECT_EQ(broken.outcome, FetchOutcome::HttpError);
    EXPECT_EQ(broken.httpStatus, 500);
}

}  // namespace
