// Settings from the file and the command line.
#include <gtest/gtest.h>

#include <fstream>

#include "centre/config/centre_config.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

// Flags win over the file no matter where they stand: --web-port comes before --config yet its 0
// replaces the file's 6002, while the file's login-port 6001 stays because no flag names it. Keys
// are read with or without blanks around '=', and the ';' line is skipped.
TEST(Config, FlagsOverrideTheFileWhereverTheyStand) {
    centre_test::TempDir dir;
    const auto file = dir.path() / "centre.ini";
    std::ofstream(file) << "; comment\n[centre]\nlogin-port = 6001\nweb-port=6002\n"
                           "service-host = 10.0.0.9\nversion-line = 1,71,0,0\n";
    CentreConfig config;
    ParseResult r = ParseCommandLine(
        {"--web-port", "0", "--config", file.string(), "-v", "--data=/tmp/x"}, config);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(config.loginPort, 6001);
    EXPECT_EQ(config.webPort, 0);
    EXPECT_EQ(config.serviceHost, "10.0.0.9");
    // The file gives only service-host, so the service port keeps its default, 6000 here.
    EXPECT_EQ(config.servicePort, 6000);
    EXPECT_EQ(config.versionLine, "1,71,0,0");
    EXPECT_EQ(config.dataDir, "/tmp/x");
    // One -v gives verbosity 1.
    EXPECT_EQ(config.verbosity, 1);
}

// Texts in the file are taken whole: '#', ',' and blanks inside a value are part of it.
TEST(Config, FileValuesAreTakenWhole) {
    centre_test::TempDir dir;
    const auto file = dir.path() / "centre.ini";
    std::ofstream(file) << "# comment\n[default]\nnotice-text = 公告#第一行, 还有 第二行\n"
                           "version-line=1,71,0,0\n[other]\nservice = 10.1.2.3#7001\n"
                           "password-cost = min\nverbose = 2\n";
    CentreConfig config;
    ParseResult r = ParseCommandLine({"--config", file.string()}, config);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(config.noticeText, "公告#第一行, 还有 第二行");
    EXPECT_EQ(config.versionLine, "1,71,0,0");
    EXPECT_EQ(config.serviceHost, "10.1.2.3");
    EXPECT_EQ(config.servicePort, 7001);
    // The file's word "min" maps to PasswordCost::kMinimal.
    EXPECT_EQ(config.passwordCost, PasswordCost::kMinimal);
    EXPECT_EQ(config.verbosity, 2);
}

TEST(Config, DefaultsAndRepeatedVerbose) {
    CentreConfig config;
    // An empty argument list leaves every default checked below.
    ASSERT_TRUE(ParseCommandLine({}, config).ok);
    EXPECT_EQ(config.loginPort, 5000);
    EXPECT_EQ(config.webPort, 8080);
    EXPECT_EQ(config.dataDir, "centre-data");
    EXPECT_EQ(config.passwordCost, PasswordCost::kInteractive);
    EXPECT_EQ(config.verbosity, 0);
    // The same config is parsed again. -v, --verbose and -v give 2, not 3, and a file with
    // "verbose = 3" is refused below, so 2 is the top. On the command line, --service splits host
    // and port at ':'.
    ASSERT_TRUE(ParseCommandLine({"-v", "--verbose", "-v", "--service", "h:1"}, config).ok);
    EXPECT_EQ(config.verbosity, 2);
    EXPECT_EQ(config.serviceHost, "h");
    EXPECT_EQ(config.servicePort, 1);
    // --help is reported through helpShown.
    EXPECT_TRUE(ParseCommandLine({"--help"}, config).helpShown);
}

TEST(Config, BadInputIsReportedNotGuessed) {
    centre_test::TempDir dir;
    const auto file = dir.path() / "bad.ini";
    std::ofstream(file) << "login-port = 99999\n";
    const auto unknownKey = dir.path() / "unknown.ini";
    std::ofstream(unknownKey) << "[centre]\nlogn-port = 1\n";
    const auto loudFile = dir.path() / "loud.ini";
    std::ofstream(loudFile) << "verbose = 3\n";
    // Each list must fail on its own, on a fresh config. The failures are a non-number or negative
    // port, a flag with no value, an unknown flag, a bare word, each bad or missing file above, a
    // --service with no port or a non-numeric one, a server count of 0, a page-entry count of 99
    // and an unknown cost name.
    const std::vector<std::vector<std::string>> bad = {
        {"--login-port", "abc"},
        {"--web-port", "-1"},
        {"--login-port"},
        {"--nonsense", "1"},
        {"stray"},
        {"--config", file.string()},
        {"--config", (dir.path() / "missing").string()},
        {"--config", unknownKey.string()},
        {"--config", loudFile.string()},
        {"--service", "10.0.0.1"},
        {"--service", "10.0.0.1#port"},
        {"--server-count", "0"},
        {"--count-page-entries", "99"},
        {"--password-cost", "cheap"}};
    for (const auto& args : bad) {
        CentreConfig config;
        // args[0] names the failing list in the message.
        EXPECT_FALSE(ParseCommandLine(args, config).ok) << args[0];
    }
}

TEST(Config, AdvertisedHostAndWebBase) {
    CentreConfig config;
    config.bindAddress = "0.0.0.0";
    EXPECT_EQ(config.webBase(8080), "http://127.0.0.1:8080");
    config.bindAddress = "192.168.1.5";
    EXPECT_EQ(config.advertisedHost(), "192.168.1.5");
    config.publicHost = "centre.lan";
    EXPECT_EQ(config.webBase(81), "http://centre.lan:81");
}

}  // namespace
}  // namespace centre
