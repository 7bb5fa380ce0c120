#pragma once
// Built-in addresses of the centre. They point at the stand-in centre on this machine; a real
// deployment changes them through Dirconfig.ini, or the web base through --web-base.
#include <QString>
#include <QStringList>

inline constexpr char kDefaultWebBaseUrl[] = "http://127.0.0.1:8080";  // no trailing slash
inline constexpr char kDefaultLoginServer[] = "127.0.0.1";
inline constexpr char kDefaultDownloadHost[] = "http://127.0.0.1:8080";
inline constexpr char kDefaultVideoLink[] = "http://127.0.0.1:8080/vod.html";

// The web server base URL in effect: the built-in default unless overridden (thread-safe).
QString WebBaseUrl();
void SetWebBaseUrl(const QString& url);  // a trailing "/" is dropped; empty restores the default
// Applies "--web-base URL" or "--web-base=URL" from a command line; true when one was found.
bool ApplyWebBaseArgument(const QStringList& arguments);

// The download web server used when Dirconfig.ini names none: the web server in effect.
QString DefaultDownloadHost();
// The centre's client page, the default of the login dialog's web links.
QString DefaultClientPage();
