/*
 * Reads a GBK INI file into DirConfig, falling back to a built-in default for any missing file,
 * section or key. ProfileReader wraps a SimpleIni instance and returns each value unquoted,
 * decoded from GBK and cut to a byte limit. Counts are parsed with LeadingInt and bounded by
 * BoundedCount before the numbered server and replay sections are read. Defaults tied to the web
 * server come from webBase through the defaults helpers.
 */
#include "hall/shell/logic/dir_config.h"

#include <SimpleIni.h>

#include <QFile>
#include <algorithm>
#include <limits>

#include "hall/shell/logic/hall_defaults.h"
#include "net/well_known_numbers.h"
#include "platform/gbk_text.h"

namespace {

// Limits are in GBK bytes, one less than the buffer size to leave room for a terminator.
constexpr int kShortValue = 49;  // 50-byte buffers
constexpr int kLongValue = 254;  // 255-byte buffers
// At most 4 MiB of the file is parsed; anything past that is ignored.
constexpr qint64 kMaxIniBytes = 4 * 1024 * 1024;

class ProfileReader {
  public:
    explicit ProfileReader(const QString& path) {
        // SimpleIni keeps raw bytes, and the GBK decoding is done per value in text().
        ini_.SetUnicode(false);
        ini_.SetMultiKey(true);  // with repeated keys the first one counts
        QFile file(path);
        // If the file cannot be opened, the INI stays empty and every lookup returns its default.
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.read(kMaxIniBytes);
            ini_.LoadData(bytes.constData(), static_cast<size_t>(bytes.size()));
        }
    }

    // The value (or the default when the key is missing), cut to maxBytes GBK bytes.
    QString text(const char* section, const char* key, const QString& def, int maxBytes) const {
        const char* raw = ini_.GetValue(section, key, nullptr);
        // Quotes are stripped before decoding, so a quoted value and an unquoted one decode the
        // same way.
        QString value = raw ? FromGbk(StripQuotes(raw)) : def;
        // Defaults are cut to the same limit as values read from the file.
        return LimitGbkBytes(value, maxBytes);
    }
    // The section name reaches SimpleIni as UTF-8 bytes from toStdString. The numbered section
    // names built below are ASCII, so that matches the file's bytes.
    QString text(const QString& section, const char* key, const QString& def, int maxBytes) const {
        const std::string name = section.toStdString();
        return text(name.c_str(), key, def, maxBytes);
    }

  private:
    // A value wrapped in matching quotes is read without them.
    static std::string_view StripQuotes(std::string_view v) {
        // For example, 'abc' and "abc" both become abc. Mismatched quotes such as "abc' are kept
        // as they are, and so is a single quote character on its own.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
            return v.substr(1, v.size() - 2);
        }
        return v;
    }
    CSimpleIniA ini_;
};

// For example, "300" becomes 256, "-3" becomes 0 and "abc" becomes 0.
int BoundedCount(const QString& text) {
    return std::clamp(LeadingInt(text), 0, kMaxDirConfigEntries);
}

}  // namespace

int LeadingInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Overflow stops the parse. "99999999999" gives INT_MAX, and "-99999999999" gives
        // INT_MAX+1 before negation, which is exactly INT_MIN.
        if (value > std::numeric_limits<int>::max()) {  // saturate instead of wrapping
            value = std::numeric_limits<int>::max() + int64_t{negative ? 1 : 0};
            break;
        }
    }
    // A lone sign or no digits leaves value at 0, so "-" and "" both give 0.
    return static_cast<int>(negative ? -value : value);
}

DirConfig LoadDirConfig(const QString& iniPath, const QString& webBase) {
    const ProfileReader ini(iniPath);
    const QString clientPage = DefaultClientPage(webBase);
    const QString xmlDefault = QStringLiteral("XMLINIT.CFG");
    DirConfig config;

    // With no file, the default count of 5 yields five servers that all carry the same default
    // values.
    const int servers = BoundedCount(ini.text("DIRSERVERCOUNT", "COUNT", "5", kShortValue));
    for (int i = 0; i < servers; ++i) {
        // Numbered sections start at 0, so a count of 2 reads DIRSERVER0 and DIRSERVER1.
        const QString section = QStringLiteral("DIRSERVER%1").arg(i);
        DirServer s;
        s.name = ini.text(section, "name", QStringLiteral("Morvala游戏中心一"), kShortValue);
        s.host = ini.text(section, "host", DefaultDownloadHost(webBase), kShortValue);
        s.ip = ini.text(section, "ip", QString::fromLatin1(kDefaultLoginServer), kShortValue);
        s.port = ini.text(section, "port", QString::number(net::kDefaultGamePort), kShortValue);
        s.id = ini.text(section, "id", QStringLiteral("1"), kShortValue);
        s.chatport = ini.text(section, "chatport", QString::number(net::kDefaultChatPort), kShortValue);
        config.servers.append(s);
    }

    // These sections hold their single value under the key "0".
    config.logPic = ini.text("LogPic", "0", QStringLiteral("游戏中心.gif"), kShortValue);
    config.logWeb = ini.text("LogWeb", "0", clientPage, kLongValue);
    config.logUrl1 = ini.text("LogUrl1", "0", clientPage, kLongValue);
    config.logUrl2 = ini.text("LogUrl2", "0", clientPage, kLongValue);
    config.vodWeb = ini.text("VodWeb", "0", QString::fromLatin1(kDefaultVideoLink), kLongValue);

    config.xmlHall0 = ini.text("XMLINFO", "hall0", xmlDefault, kShortValue);
    config.xmlServe = ini.text("XMLINFO", "serve", xmlDefault, kShortValue);
    config.xmlHuodong = ini.text("XMLINFO", "huodong", xmlDefault, kShortValue);
    config.xmlBless = ini.text("XMLINFO", "bless", xmlDefault, kShortValue);
    config.xmlMatch = ini.text("XMLINFO", "match", xmlDefault, kShortValue);

    // The default count is 0, so replay games appear only when the file lists them.
    const int games = BoundedCount(ini.text("FuPan", "GameCount", "0", kShortValue));
    for (int i = 0; i < games; ++i) {
        const QString section = QStringLiteral("FuPanGame%1").arg(i);
        ReplayGame g;
        g.name = ini.text(section, "name", QStringLiteral("Morvala地主"), kShortValue);
        g.gameDir = ini.text(section, "gameDir", QStringLiteral("ld_mo"), kShortValue);
        // Numeric fields go through LeadingInt, so a value such as "1002x" reads as 1002 and a
        // non-numeric one as 0.
        g.typeId = LeadingInt(ini.text(section, "typeid", QStringLiteral("1002"), kShortValue));
        g.exeName = ini.text(section, "exename", QStringLiteral("ldmo_fupan"), kShortValue);
        g.exeVersion =
            LeadingInt(ini.text(section, "exeVersion", QStringLiteral("39"), kShortValue));
        config.fuPan.append(g);
    }
    return config;
}
