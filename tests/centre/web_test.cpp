// The web and download server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "centre/web/http_request.h"
#include "centre/web/static_files.h"
#include "centre/web/web_server.h"
#include "net/gbk.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

// Tests the centre's web and download server over loopback HTTP, along with its request-head
// parser and asset-file lookup called directly. The first tests start a whole centre through
// RunningCentre and query it with httplib. The slow-client and oversized-request tests run a bare
// WebServer on its own io_context thread through WebOnLoop, so raw sockets can send unfinished,
// dripping or oversized heads. ParseRequestHead and FindAssetFile are checked against tables of
// cases, each pairing an input with the expected status or result.
TEST(Web, EveryPathTheProgramsOpenAnswers) {
    centre_test::RunningCentre centre;
    httplib::Client client("127.0.0.1", centre.webPort());
    // Written from the programs' side: the pages the hall and the service centre open.
    const char* paths[] = {
        "/", "/gclient.aspx", "/client/client_gg.aspx", "/gservie.html", "/GetPass.aspx",
        "/client/suggest_jp.html", "/client/gameinfo_1.html", "/client/gameinfo_42.html",
        "/User_suggest.aspx", "/gczedit.aspx", "/game_dj_laba.aspx",
        "/client/clientapi.aspx?b1=1&b2=%D0%A1%BA%EC&b3=pw", "/client/client_bluevip.aspx",
        "/client/client_yellowvip.aspx", "/client/client_redvip.aspx", "/client/server_money.aspx",
        "/client/server_rule.aspx", "/client/server_search.aspx", "/djbuy.aspx", "/login.aspx",
        "/vod.html", "/client/guide.html", "/bbs/index.html",
        // A credential link: the hall puts blanks around the query values.
        "/client/account.aspx%20?type=client&username=%20player0%20&userpass=%20pw",
        "/config/VersionGH.txt", "/config/Dirconfig.txt", "/downexe/XMLINIT.CFG",
        "/downexe/xmlinit.cfg",
        "/logpic/%E6%B8%B8%E6%88%8F%E4%B8%AD%E5%BF%83.gif",  // UTF-8 name
        "/logpic/%D3%CE%CF%B7%D6%D0%D0%C4.gif",              // the same name in GBK
    };
    // ASSERT_TRUE returns from the whole test on the first path that gets no reply at all, because
    // res cannot be dereferenced then; a wrong status only fails that path and the loop goes on.
    for (const char* path : paths) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
    }
    // The game page must declare UTF-8 and carry the game's name as UTF-8 text.
    auto page = client.Get("/client/gameinfo_1.html");
    EXPECT_NE(page->body.find("charset=\"utf-8\""), std::string::npos);
    EXPECT_NE(page->body.find("斗地主"), std::string::npos);
    // The version file is the configured version line ending in CRLF.
    EXPECT_EQ(client.Get("/config/VersionGH.txt")->body, "1,70,0,1\r\n");
    // The GBK spelling of the logo name reaches a file, and its contents are sent unchanged.
    EXPECT_EQ(client.Get("/logpic/%D3%CE%CF%B7%D6%D0%D0%C4.gif")->body, "GIF89a-test");
}

TEST(Web, UnknownPathsAndEscapesAreRefused) {
    centre_test::RunningCentre centre;
    httplib::Client client("127.0.0.1", centre.webPort());
    // Each case must end in 404, not a file and not a parse error: an unknown page, encoded
    // parent-directory steps, a missing download, a non-numeric game id and a backslash-separated
    // escape.
    for (const char* path :
         {"/nothing.aspx", "/downexe/..%2Fdata%2Fcentre.sqlite", "/downexe/..", "/logpic/%2E%2E",
          "/downexe/missing.run", "/client/gameinfo_x.html", "/downexe/a%5C..%5Cb"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST(Web, QueryTextIsEscapedInPages) {
    centre_test::RunningCentre centre;
    httplib::Client client("127.0.0.1", centre.webPort());
    // %3Cscript%3E decodes to <script>; the page may hold it only in its HTML-escaped form.
    auto res = client.Get("/client/clientapi.aspx?b2=%3Cscript%3E");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body.find("<script>"), std::string::npos);
    EXPECT_NE(res->body.find("&lt;script&gt;"), std::string::npos);
}

TEST(Web, DirconfigPointsAtThisCentre) {
    centre_test::RunningCentre centre;
    httplib::Client client("127.0.0.1", centre.webPort());
    auto res = client.Get("/config/Dirconfig.txt");
    ASSERT_TRUE(res);
    // The file is sent in GBK, so it is converted to UTF-8 before searching for the Chinese values
    // below.
    const std::string text = net::GbkToUtf8(res->body);
    // The base URL is built from the port this centre was given, so the file must be generated per
    // centre rather than fixed.
    const std::string web = "http://127.0.0.1:" + std::to_string(centre.webPort());
    for (const std::string& line :
         {std::string("[DIRSERVERCOUNT]\r\nCOUNT=1\r\n"),
          "[DIRSERVER0]\r\nname=Morvala游戏中心一\r\nhost=" + web +
              "\r\nip=127.0.0.1\r\nport=" + std::to_string(centre.loginPort()) +
              "\r\nid=1\r\nchatport=" + std::to_string(centre.chatPort()) + "\r\n",
          std::string("[LogPic]\r\n0=游戏中心.gif\r\n"), "[LogWeb]\r\n0=" + web + "/gclient.aspx",
          "[LogUrl1]\r\n0=" + web, "[LogUrl2]\r\n0=" + web, "[VodWeb]\r\n0=" + web,
          std::string("[XMLINFO]\r\nhall0=XMLINIT.CFG\r\nserve=XMLINIT.CFG"),
          std::string("\r\nbless=XMLBLESS.CFG\r\n"),
          // The test's games have no program folders, so no replay players.
          std::string("[FuPan]\r\nGameCount=0\r\n")}) {
        // Each fragment only has to appear somewhere in the text; their order relative to each
        // other is not checked.
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

// Returns a connected socket, or -1 after closing the socket when connect fails.
int ConnectLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Everything the server sends until it closes (or 5 s pass).
std::string ReadUntilClosed(int fd) {
    std::string got;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // Each wait is bounded by 5000 ms; a timeout or a poll error ends the read with whatever
        // arrived.
        if (poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // Zero means the server closed the connection; a negative value is an error. Both end the
        // read.
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    return got;
}

// A web server on a loop of its own, with a short limit on how long a request head may take.
class WebOnLoop {
  public:
    // io_ is declared before web_, so it exists before the server is built on it.
    WebOnLoop() : web_(io_, nullptr) {
        HttpTimeouts timeouts;
        // A 300 ms head limit keeps the slow-client test short.
        timeouts.head = std::chrono::milliseconds(300);
        web_.setTimeouts(timeouts);
        // Port 0 lets the system choose a free port; the port bound is kept for the tests.
        port_ = web_.bind("127.0.0.1", 0);
        WebContent content;
        content.versionLine = "1,70,0,1";
        web_.serve(std::move(content));
        // The loop thread starts only after bind and serve, so nothing runs before the server is
        // set up. The work guard keeps run() from returning while no work is queued.
        loop_ = std::thread([this] {
            auto guard = asio::make_work_guard(io_);
            io_.run();
        });
    }
    ~WebOnLoop() {
        // Stopping is posted onto the loop thread, so web_.stop runs on the same thread as the
        // server's handlers. io_.stop then ends run() despite the guard, and join waits for that
        // before any member is destroyed.
        asio::post(io_, [this] {
            web_.stop();
            io_.stop();
        });
        loop_.join();
    }
    int port() const { return port_; }

  private:
    asio::io_context io_;
    WebServer web_;
    int port_ = -1;
    std::thread loop_;
};

TEST(Web, ADrippingClientIsCutOffAndDelaysNobody) {
    WebOnLoop web;
    ASSERT_GT(web.port(), 0);
    // Clients that send their head a byte every 50 ms, never resting long enough for a read
    // time-out, and clients that send nothing at all.
    std::vector<int> slow;
    // The first eight sockets drip bytes; the second eight send nothing at all.
    for (int i = 0; i < 8; ++i) slow.push_back(ConnectLoopback(web.port()));
    for (int i = 0; i < 8; ++i) slow.push_back(ConnectLoopback(web.port()));
    std::atomic<bool> stop{false};
    std::thread dripper([&] {
        // Up to 200 ticks of 50 ms, about 10 s, far past the 300 ms head limit. The first tick
        // sends a request line and an unfinished header; later ticks add one byte each.
        for (int tick = 0; tick < 200 && !stop.load(); ++tick) {
            for (int i = 0; i < 8; ++i)
                send(slow[static_cast<size_t>(i)], tick == 0 ? "GET / HTTP/1.1\r\nX: " : "x",
                     tick == 0 ? 20 : 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // While the slow sockets are held open, an ordinary request must still be answered.
    httplib::Client client("127.0.0.1", web.port());
    auto res = client.Get("/config/VersionGH.txt");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "1,70,0,1\r\n");
    // The time limit covers the whole head, so the drippers are cut although they never
    // stopped sending.
    for (int fd : slow) {
        // No slow socket may get a successful answer.
        EXPECT_FALSE(ReadUntilClosed(fd).starts_with("HTTP/1.1 200"));
        pollfd p{fd, POLLIN, 0};
        // A zero-timeout poll returning 1 means end of file or an error is waiting, i.e. the
        // server closed the socket. If ReadUntilClosed had only timed out, poll would return 0.
        EXPECT_EQ(poll(&p, 1, 0), 1) << "still open";
    }
    // Later sends to closed sockets use MSG_NOSIGNAL, so they fail without raising SIGPIPE.
    stop = true;
    dripper.join();
    for (int fd : slow) close(fd);
}

TEST(Web, OversizedRequestsAreRefusedWithoutBeingRead) {
    WebOnLoop web;
    struct Case {
        std::string request;
        const char* status;
    };
    const std::string manyFields = [] {
        std::string head = "GET / HTTP/1.1\r\n";
        while (head.size() < kMaxRequestHeadBytes + 100) head += "X-Filler: 0123456789abcdef\r\n";
        return head;  // never ends: the limit is reached first
    }();
    // The cases are a huge declared body, a length too long for any integer, a chunked body, an
    // oversized head, a body posted to a GET page (405), and a normal request that must still get
    // 200.
    const Case cases[] = {
        {"POST / HTTP/1.1\r\nContent-Length: 1000000000\r\n\r\n", "HTTP/1.1 413"},
        {"GET / HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", "HTTP/1.1 413"},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 413"},
        {manyFields, "HTTP/1.1 431"},
        {"POST /gclient.aspx HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc", "HTTP/1.1 405"},
        {"GET /config/VersionGH.txt HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200"},
    };
    for (const Case& c : cases) {
        const int fd = ConnectLoopback(web.port());
        ASSERT_GE(fd, 0);
        send(fd, c.request.data(), c.request.size(), MSG_NOSIGNAL);
        // Only the gigabyte case pushes up to 1 MiB of body. MSG_DONTWAIT keeps a full socket
        // buffer from blocking the test.
        if (c.request.find("1000000000") != std::string::npos) {
            // The announced gigabyte starts to flow; the answer must not wait for it.
            const std::string chunk(65536, 'z');
            for (int i = 0; i < 16; ++i)
                send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        // Only the status-line prefix is compared; the first 60 characters of the request label a
        // failing case.
        EXPECT_TRUE(ReadUntilClosed(fd).starts_with(c.status)) << c.request.substr(0, 60);
        close(fd);
    }
}

TEST(HttpRequestHead, StrictParsing) {
    struct Case {
        std::string head;
        int status;  // 0 = accepted
    };
    // Heads are given without the closing blank line. 16384 passes and 16385 gives 413, so a
    // length equal to the limit is allowed.
    const Case cases[] = {
        {"GET /a%20b?x=1&y=%D0%A1+z HTTP/1.1\r\nHost: h", 0},
        {"GET / HTTP/1.0", 0},
        {"GET  / HTTP/1.1", 400},
        {"GET http://h/ HTTP/1.1", 400},
        {"GET /%zz HTTP/1.1", 400},
        {"GET /%4 HTTP/1.1", 400},
        {"GET / HTTP/2.0", 505},
        {"GET / FTP/1.0", 400},
        {"GET / HTTP/1.1\r\nNo colon", 400},
        {"GET / HTTP/1.1\r\n folded: x", 400},
        {"GET / HTTP/1.1\r\nX: a\x01b", 400},
        {"GET / HTTP/1.1\r\nContent-Length: 12x", 400},
        {"GET / HTTP/1.1\r\nContent-Length: 16385", 413},
        {"GET / HTTP/1.1\r\nContent-Length: 16384", 0},
    };
    for (const Case& c : cases) {
        HeadResult result = ParseRequestHead(c.head);
        EXPECT_EQ(result.status, c.status) << c.head;
        // A request is returned exactly when the status is 0.
        EXPECT_EQ(result.request.has_value(), c.status == 0) << c.head;
    }
    HeadResult ok = ParseRequestHead(cases[0].head);
    ASSERT_TRUE(ok.request);
    // %20 decodes to a space in the path. In the query, + becomes a space and %D0%A1 stays as raw
    // bytes with no charset conversion. Header names are looked up in lower case.
    EXPECT_EQ(ok.request->path, "/a b");
    EXPECT_EQ(ok.request->query.find("y")->second, "\xD0\xA1 z");
    EXPECT_EQ(ok.request->headers.at("host"), "h");

    std::string many = "GET / HTTP/1.1";
    // i runs from 0 to kMaxHeaderFields inclusive, giving one field more than the limit, which
    // yields 431.
    for (size_t i = 0; i <= kMaxHeaderFields; ++i) many += "\r\nX" + std::to_string(i) + ": 1";
    EXPECT_EQ(ParseRequestHead(many).status, 431);
}

TEST(StaticFiles, OnlyPlainNamesInsideTheFolder) {
    centre_test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sub");
    std::ofstream(dir.path() / "Setup.RUN") << "x";
    std::ofstream(dir.path() / "sub" / "inner") << "x";
    // The name lookup ignores case: setup.run finds Setup.RUN.
    EXPECT_TRUE(FindAssetFile(dir.path(), "Setup.RUN"));
    EXPECT_TRUE(FindAssetFile(dir.path(), "setup.run"));
    // Refused names: empty, dot names, a directory, nested or parent paths, and a backslash name.
    for (const char* name : {"", ".", "..", "sub", "sub/inner", "../x", "a\\b"})
        EXPECT_FALSE(FindAssetFile(dir.path(), name)) << name;
    // The 11-byte string holds a NUL after the real name, and must not match as if cut at the NUL.
    EXPECT_FALSE(FindAssetFile(dir.path(), std::string("Setup.RUN\0x", 11)));
}

TEST(StaticFiles, LinksThatLeadOutOfTheFolderAreNotFollowed) {
    centre_test::TempDir dir;
    const auto folder = dir.path() / "logpic";
    std::filesystem::create_directories(folder);
    std::ofstream(dir.path() / "secret.txt") << "secret";
    std::ofstream(folder / "real.gif") << "gif";
    // Three links are created: an absolute one out of the tree, one to a file in the parent
    // folder, and a relative one inside the folder.
    std::filesystem::create_symlink("/etc/passwd", folder / "passwd.gif");
    std::filesystem::create_symlink(dir.path() / "secret.txt", folder / "Secret.gif");
    std::filesystem::create_symlink("real.gif", folder / "alias.gif");
    // secret.gif also fails, so case-insensitive matching cannot reach the outside link either.
    for (const char* name : {"passwd.gif", "Secret.gif", "secret.gif"})
        EXPECT_FALSE(FindAssetFile(folder, name)) << name;
    // A link that resolves inside the folder is served.
    EXPECT_TRUE(FindAssetFile(folder, "alias.gif"));
    EXPECT_TRUE(FindAssetFile(folder, "real.gif"));
}

}  // namespace
}  // namespace centre
