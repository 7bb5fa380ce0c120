#include "centre/config/centre_config.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>

namespace centre {
namespace {

std::optional<int> ParsePort(const std::string& text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535)
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// "host#port" or "host:port" as given to --service.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
    auto cut = text.find_last_of("#:");
    if (cut == std::string::npos || cut == 0) return false;
    auto parsed = ParsePort(text.substr(cut + 1));
    if (!parsed) return false;
    host = text.substr(0, cut);
    port = *parsed;
    return true;
}

using Setter = std::function<std::optional<std::string>(CentreConfig&, const std::string&)>;

Setter PortSetter(int CentreConfig::*field) {
    return [field](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
        auto port = ParsePort(v);
        if (!port) return "not a port number: " + v;
        c.*field = *port;
        return std::nullopt;
    };
}

Setter TextSetter(std::string CentreConfig::*field) {
    return [field](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
        c.*field = v;
        return std::nullopt;
    };
}

const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters = {
        {"bind", TextSetter(&CentreConfig::bindAddress)},
        {"public-host", TextSetter(&CentreConfig::publicHost)},
        {"login-port", PortSetter(&CentreConfig::loginPort)},
        {"web-port", PortSetter(&CentreConfig::webPort)},
        {"chat-port", PortSetter(&CentreConfig::chatPort)},
        {"service-host", TextSetter(&CentreConfig::serviceHost)},
        {"service-port", PortSetter(&CentreConfig::servicePort)},
        {"service",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             if (!SplitHostPort(v, c.serviceHost, c.servicePort))
                 return "service address must be host#port: " + v;
             return std::nullopt;
         }},
        {"data",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             c.dataDir = v;
             return std::nullopt;
         }},
        {"assets",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             c.assetsDir = v;
             return std::nullopt;
         }},
        {"version-line", TextSetter(&CentreConfig::versionLine)},
        {"server-name", TextSetter(&CentreConfig::serverName)},
        {"server-count",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             auto n = ParseInt(v, 1, 16);
             if (!n) return "server-count must be 1..16: " + v;
             c.serverCount = *n;
             return std::nullopt;
         }},
        {"count-page-entries",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             auto n = ParseInt(v, 2, 98);
             if (!n) return "count-page-entries must be 2..98: " + v;
             c.countPageEntries = *n;
             return std::nullopt;
         }},
        {"notice-text", TextSetter(&CentreConfig::noticeText)},
        {"notice-path", TextSetter(&CentreConfig::noticePath)},
        {"password-cost",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             if (v == "interactive")
                 c.passwordCost = PasswordCost::kInteractive;
             else if (v == "min")
                 c.passwordCost = PasswordCost::kMinimal;
             else
                 return "password-cost must be interactive or min: " + v;
             return std::nullopt;
         }},
        {"demo-accounts",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             if (v != "0" && v != "1") return "demo-accounts must be 0 or 1: " + v;
             c.demoAccounts = v == "1";
             return std::nullopt;
         }},
        {"verbose",
         [](CentreConfig& c, const std::string& v) -> std::optional<std::string> {
             auto n = ParseInt(v, 0, 2);
             if (!n) return "verbose must be 0..2: " + v;
             c.verbosity = *n;
             return std::nullopt;
         }},
    };
    return setters;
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

std::optional<std::string> ApplySetting(CentreConfig& config, const std::string& key,
                                        const std::string& value) {
    auto it = Setters().find(key);
    if (it == Setters().end()) return "unknown setting: " + key;
    return it->second(config, value);
}

std::optional<std::string> LoadConfigFile(const std::filesystem::path& file, CentreConfig& config) {
    std::ifstream in(file);
    if (!in) return "cannot read configuration file " + file.string();
    auto trim = [](std::string text) {
        const char* blanks = " \t\r\n";
        text.erase(0, text.find_first_not_of(blanks));
        text.erase(text.find_last_not_of(blanks) + 1);
        return text;
    };
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = trim(line);
        // Blank lines, comments and [section] headers carry no setting.
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos)
            return file.string() + ":" + std::to_string(number) + ": expected key = value";
        if (auto error = ApplySetting(config, trim(line.substr(0, eq)), trim(line.substr(eq + 1))))
            return file.string() + ":" + std::to_string(number) + ": " + *error;
    }
    return std::nullopt;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, CentreConfig& config) {
    ParseResult result;
    auto fail = [&](std::string text) {
        result.ok = false;
        result.error = std::move(text);
        return result;
    };
    // The file goes first so that flags override it wherever they stand.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--config") {
            if (i + 1 >= args.size()) return fail("--config needs a file");
            if (auto error = LoadConfigFile(args[i + 1], config)) return fail(*error);
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            result.helpShown = true;
            return result;
        }
        if (arg == "-v" || arg == "--verbose") {
            config.verbosity = std::min(config.verbosity + 1, 2);
            continue;
        }
        if (arg == "--demo-accounts") {
            config.demoAccounts = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) return fail("unexpected argument: " + arg);
        std::string key = arg.substr(2), value;
        if (auto eq = key.find('='); eq != std::string::npos) {
            value = key.substr(eq + 1);
            key.resize(eq);
        } else {
            if (i + 1 >= args.size()) return fail(arg + " needs a value");
            value = args[++i];
        }
        if (key == "config") continue;
        if (auto error = ApplySetting(config, key, value)) return fail(*error);
    }
    return result;
}

std::string UsageText() {
    return "usage: centre [options]\n"
           "  --config FILE          settings file (key=value or INI; flags override it)\n"
           "  --data DIR             folder of the SQLite file (default centre-data)\n"
           "  --assets DIR           generated data folder with downexe/ and logpic/\n"
           "  --bind ADDR            address to listen on (default 127.0.0.1)\n"
           "  --public-host HOST     host named in Dirconfig.txt and web links\n"
           "  --login-port N         login server port (default 5000, 0 = any free port)\n"
           "  --web-port N           web and download server port (default 8080, 0 = any)\n"
           "  --chat-port N          chat port advertised in Dirconfig.txt (default 4003)\n"
           "  --service-host HOST    service server host given in the login reply\n"
           "  --service-port N       service server port (default 6000)\n"
           "  --version-line TEXT    /config/VersionGH.txt content (default 1,70,0,1)\n"
           "  --count-page-entries N entries per online-count page incl. header (2..98)\n"
           "  --password-cost interactive|min   password hashing cost for new accounts\n"
           "  --demo-accounts        seed the demo accounts on a non-loopback address too\n"
           "  -v, --verbose          more log output on stderr (repeatable)\n";
}

}  // namespace centre
