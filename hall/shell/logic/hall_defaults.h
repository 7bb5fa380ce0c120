#pragma once
// Built-in addresses of the centre. They point at the stand-in centre on this machine; a real
// deployment changes them through Dirconfig.ini, or the web base through --web-base.
#include <QString>
#include <QStringList>

inline constexpr char kDefaultWebBaseUrl[] = "http://127.0.0.1:8080";  // no trailing slash
inline constexpr char kDefaultLoginServer[] = "127.0.0.1";
inline constexpr char kDefaultVideoLink[] = "http://127.0.0.1:8080/vod.html";

// The web server base URL a command line asks for: "--web-base URL" or "--web-base=URL", a
// trailing "/" dropped; the built-in default when there is none (or it is empty).
QString WebBaseFromArguments(const QStringList& arguments);

// The download web server used when Dirconfig.ini names none: the web server in effect.
inline QString DefaultDownloadHost(const QString& webBase) { return webBase; }
// The centre's client page, the default of the login dialog's web links.
inline QString DefaultClientPage(const QString& webBase) {
    return webBase + QStringLiteral("/gclient.aspx");
}
// The centre's page where a new hall can be downloaded.
inline QString HallDownloadPage(const QString& webBase) {
    return webBase + QStringLiteral("/download.html");
}
