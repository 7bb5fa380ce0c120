#pragma once
// Dirconfig.ini: the login servers, the login dialog's banner and links, the game-list file
// names and the replay players, as the centre's web server hands them out. Every key has a
// default, so a missing or partial file still gives a complete configuration.
#include <QString>
#include <QVector>

struct DirServer {
    QString name, host, ip, port, id, chatport;  // at most 49 GBK bytes each
};

// A game with a replay player ([FuPanGame<i>]).
struct ReplayGame {
    QString name;     // "name"
    QString gameDir;  // "gameDir"
    int typeId = 1002;
    QString exeName;  // "exename"
    int exeVersion = 39;
};

struct DirConfig {
    QVector<DirServer> servers;
    QString logPic;                            // banner file name in the LogPic folder
    QString logWeb, logUrl1, logUrl2, vodWeb;  // at most 254 GBK bytes each
    QString xmlHall0, xmlServe, xmlHuodong, xmlBless, xmlMatch;
    QVector<ReplayGame> fuPan;
};

// Counts above this are taken as this many; a damaged file cannot make us build
// millions of default entries.
inline constexpr int kMaxDirConfigEntries = 256;

// Reads iniPath (GBK, Windows profile rules); defaults for a missing file or key. Defaults that
// name the centre follow webBase (the centre's web server) and the built-in login server.
DirConfig LoadDirConfig(const QString& iniPath, const QString& webBase);

// The leading decimal integer of a text ("12ab" -> 12, "x" -> 0), as configuration numbers
// are read.
int LeadingInt(const QString& text);
