// The web and download server.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "centre/web/static_files.h"
#include "centre/web/web_server.h"
#include "net/gbk.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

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
    for (const char* path : paths) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
    }
    auto page = client.Get("/client/gameinfo_1.html");
    EXPECT_NE(page->body.find("charset=\"utf-8\""), std::string::npos);
    EXPECT_NE(page->body.find("斗地主"), std::string::npos);
    EXPECT_EQ(client.Get("/config/VersionGH.txt")->body, "1,70,0,1\r\n");
    EXPECT_EQ(client.Get("/logpic/%D3%CE%CF%B7%D6%D0%D0%C4.gif")->body, "GIF89a-test");
}

TEST(Web, UnknownPathsAndEscapesAreRefused) {
    centre_test::RunningCentre centre;
    httplib::Client client("127.0.0.1", centre.webPort());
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
    const std::string text = net::GbkToUtf8(res->body);
    const std::string web = "http://127.0.0.1:" + std::to_string(centre.webPort());
    for (const std::string& line :
         {std::string("[DIRSERVERCOUNT]\r\nCOUNT=1\r\n"),
          "[DIRSERVER0]\r\nname=Morvala游戏中心一\r\nhost=" + web + "\r\nip=127.0.0.1\r\nport=" +
              std::to_string(centre.loginPort()) + "\r\nid=1\r\nchatport=4003\r\n",
          std::string("[LogPic]\r\n0=游戏中心.gif\r\n"), "[LogWeb]\r\n0=" + web + "/gclient.aspx",
          "[LogUrl1]\r\n0=" + web, "[LogUrl2]\r\n0=" + web, "[VodWeb]\r\n0=" + web,
          std::string("[XMLINFO]\r\nhall0=XMLINIT.CFG\r\nserve=XMLINIT.CFG"),
          std::string("[FuPan]\r\nGameCount=1\r\n"), std::string("[FuPanGame0]\r\nname=")}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(Web, StopDoesNotWaitForAClientThatNeverEndsItsRequest) {
    WebServer web;
    const int port = web.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    web.serve(WebContent{});

    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A header line that grows by one byte every 50 ms for up to 15 s: never idle long
    // enough for a read time-out.
    std::atomic<bool> stopped{false}, dripping{true};
    std::thread dripper([&] {
        const char start[] = "GET / HTTP/1.1\r\nX-Slow: ";
        send(fd, start, sizeof start - 1, MSG_NOSIGNAL);
        for (int i = 0; i < 300 && !stopped.load(); ++i) {
            if (send(fd, "x", 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        dripping = false;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    web.stop();
    EXPECT_TRUE(dripping.load()) << "stop waited until the client gave up";
    stopped = true;
    dripper.join();
    close(fd);
}

TEST(StaticFiles, OnlyPlainNamesInsideTheFolder) {
    centre_test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sub");
    std::ofstream(dir.path() / "Setup.RUN") << "x";
    std::ofstream(dir.path() / "sub" / "inner") << "x";
    EXPECT_TRUE(FindAssetFile(dir.path(), "Setup.RUN"));
    EXPECT_TRUE(FindAssetFile(dir.path(), "setup.run"));
    for (const char* name : {"", ".", "..", "sub", "sub/inner", "../x", "a\\b"})
        EXPECT_FALSE(FindAssetFile(dir.path(), name)) << name;
    EXPECT_FALSE(FindAssetFile(dir.path(), std::string("Setup.RUN\0x", 11)));
}

}  // namespace
}  // namespace centre
