#include "centre/config/centre_config.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

namespace centre {
namespace {

// "host#port" or "host:port" as given to --service.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
    auto cut = text.find_last_of("#:");
    if (cut == std::string::npos || cut == 0) return false;
    const std::string digits = text.substr(cut + 1);
    int value = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 65535)
        return false;
    host = text.substr(0, cut);
    port = value;
    return true;
}

// The settings file: "key = value" lines with the flag names as keys, "#" or ";" starting a
// comment line. Values are taken whole (the notice text holds '#', the version line ','), so
// there are no trailing comments and no arrays; [section] lines are ignored, so an INI file
// with any section names works too.
class SettingsFileFormat : public CLI::ConfigBase {
  public:
    SettingsFileFormat() {
        comment('\0');
        arrayBounds('\x01', '\x02');  // never found in a text file
    }

    std::vector<CLI::ConfigItem> from_config(std::istream& input) const override {
        std::vector<CLI::ConfigItem> items = ConfigBase::from_config(input);
        // Section markers would open subcommands we do not have; keys keep their own names.
        std::erase_if(items, [](const CLI::ConfigItem& item) {
            return item.name == "++" || item.name == "--";
        });
        for (CLI::ConfigItem& item : items) item.parents.clear();
        return items;
    }
};

// Every flag, bound to its field of config. One definition serves parsing and the usage text.
void DefineOptions(CLI::App& app, CentreConfig& config) {
    app.config_formatter(std::make_shared<SettingsFileFormat>());
    app.set_config("--config", "", "settings file (key = value lines; flags override it)");
    app.allow_config_extras(CLI::config_extras_mode::error);

    const CLI::Range port(0, 65535);
    app.add_option("--data", config.dataDir, "folder of the SQLite file (default centre-data)");
    app.add_option("--assets", config.assetsDir,
                   "generated data folder with downexe/ and logpic/ (default assets)");
    app.add_option("--bind", config.bindAddress, "address to listen on")->capture_default_str();
    app.add_option("--public-host", config.publicHost, "host named in Dirconfig.txt and web links");
    app.add_option("--login-port", config.loginPort, "login server port (0 = any free port)")
        ->check(port)
        ->capture_default_str();
    app.add_option("--web-port", config.webPort, "web and download server port (0 = any)")
        ->check(port)
        ->capture_default_str();
    app.add_option("--chat-port", config.chatPort, "chat server port (0 = any free port)")
        ->check(port)
        ->capture_default_str();
    app.add_option("--game-port-base", config.gamePortBase,
                   "game server n listens on this + n (0 = any free ports)")
        ->check(CLI::Range(0, 65535 - 255))
        ->capture_default_str();
    app.add_option("--service-host", config.serviceHost, "service server host in the login reply")
        ->capture_default_str();
    app.add_option("--service-port", config.servicePort, "service server port")
        ->check(port)
        ->capture_default_str();
    // Defined after the two above, so that its callback runs last and wins.
    app.add_option_function<std::string>(
           "--service",
           [&config](const std::string& text) {
               SplitHostPort(text, config.serviceHost, config.servicePort);
           },
           "service server as host#port")
        ->check([](const std::string& text) {
            std::string host;
            int port = 0;
            return SplitHostPort(text, host, port) ? std::string()
                                                   : "service address must be host#port: " + text;
        });
    app.add_option("--version-line", config.versionLine, "/config/VersionGH.txt content")
        ->capture_default_str();
    app.add_option("--server-name", config.serverName, "[DIRSERVER0] name")->capture_default_str();
    app.add_option("--server-count", config.serverCount, "number of [DIRSERVERn] entries")
        ->check(CLI::Range(1, 16))
        ->capture_default_str();
    app.add_option("--count-page-entries", config.countPageEntries,
                   "entries per online-count page incl. header")
        ->check(CLI::Range(2, 98))
        ->capture_default_str();
    app.add_option("--notice-text", config.noticeText, "system notice text (# = line break)");
    app.add_option("--notice-path", config.noticePath, "page offered with the notice, or NULL")
        ->capture_default_str();
    app.add_option("--password-cost", config.passwordCost,
                   "password hashing cost for new accounts (default interactive)")
        ->transform(CLI::CheckedTransformer(std::map<std::string, PasswordCost>{
            {"interactive", PasswordCost::kInteractive}, {"min", PasswordCost::kMinimal}}));
    // Published passwords: on a loopback address always, elsewhere only when asked for.
    app.add_flag("--demo-accounts", config.demoAccounts,
                 "seed the demo accounts on a non-loopback address too");
    app.add_option("--virtual-players", config.virtualPlayers,
                   "virtual players per room (0 = none)")
        ->check(CLI::Range(0, kMaxVirtualPlayersPerRoom))
        ->capture_default_str();
    app.add_option("--virtual-rooms", config.virtualRooms,
                   "the first this many rooms of the game list get virtual players")
        ->check(CLI::Range(1, 255))
        ->capture_default_str();
    // Each -v counts one (given as "true"); the file's "verbose = N" sets the level.
    app.add_flag("-v,--verbose", config.verbosity, "more log output on stderr (repeatable)")
        ->check([](const std::string& value) {
            return value == "true" || value == "0" || value == "1" || value == "2"
                       ? std::string()
                       : "verbose must be 0..2: " + value;
        });
}

}  // namespace

std::string CentreConfig::advertisedHost() const {
    if (!publicHost.empty()) return publicHost;
    if (bindAddress.empty() || bindAddress == "0.0.0.0") return "127.0.0.1";
    return bindAddress;
}

std::string CentreConfig::webBase(int boundWebPort) const {
    return "http://" + advertisedHost() + ":" + std::to_string(boundWebPort);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, CentreConfig& config) {
    CLI::App app("The stand-in centre: login server and web/download server", "centre");
    DefineOptions(app, config);
    ParseResult result;
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 pops from the back
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.helpShown = true;
    } catch (const CLI::Error& e) {
        result.ok = false;
        result.error = e.what();
    }
    config.verbosity = std::min(config.verbosity, 2);
    return result;
}

std::string UsageText() {
    CentreConfig defaults;
    CLI::App app("The stand-in centre: login server and web/download server", "centre");
    DefineOptions(app, defaults);
    return app.help();
}

}  // namespace centre
