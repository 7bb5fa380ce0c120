/*
 * Finds the window text for this program by searching hall game lists. HallFolderCandidates gives
 * the folders to search in order. GameText scans them until TextIn finds a list record whose
 * program path resolves to the program's own file, and falls back to the file name. WindowTitle
 * builds the title from that text.
 */
#include "games/demo/game_title.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "formats/gamelist_format.h"
#include "platform/paths.h"

namespace demo_game {

namespace {

// A game list is far below this; a bigger file is not one.
constexpr qint64 kMaxListBytes = 4 * 1024 * 1024;

// Lists are scanned in case-insensitive name order, and the first matching record in the first
// list wins; lists that cannot be opened, are too big or fail to parse are skipped.
QString TextIn(const QString& folder, const QString& ownPath) {
    const QStringList lists = QDir(folder).entryList({QStringLiteral("XML*.cfg")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& name : lists) {
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxListBytes) continue;
        const QByteArray bytes = file.readAll();
        const auto list = gamelist::ReadGameList(std::string_view(bytes.constData(), bytes.size()));
        if (!list) continue;
        for (const auto& game : list->games) {
            // The record's path is taken relative to the folder, after LocalPath, and cleanPath
            // collapses ".." parts.
            const QFileInfo path(QDir::cleanPath(
                folder + u'/' + LocalPath(QString::fromStdString(game.programPath))));
            // Both forms are compared, so a record still matches when the path or ownPath goes
            // through a link.
            if (path.absoluteFilePath() == ownPath || path.canonicalFilePath() == ownPath)
                return QString::fromStdString(game.windowTitle);
        }
    }
    return {};
}

}  // namespace

QStringList HallFolderCandidates(const QString& ownPath, const QString& currentFolder) {
    // The current folder comes first; the walk then adds each parent until cdUp fails at the root,
    // skipping folders already listed.
    QStringList folders{QDir::cleanPath(currentFolder)};
    QDir dir = QFileInfo(ownPath).absoluteDir();
    while (true) {
        const QString path = dir.absolutePath();
        if (!folders.contains(path)) folders << path;
        if (!dir.cdUp()) break;
    }
    return folders;
}

QString GameText(const QString& ownPath, const QStringList& hallFolderCandidates) {
    const QFileInfo info(ownPath);
    // A canonical path exists only for an existing file, so a missing one is just cleaned.
    const QString own = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(ownPath);
    for (const QString& folder : hallFolderCandidates) {
        const QString text = TextIn(folder, own);
        if (!text.isEmpty()) return text;
    }
    return QFileInfo(own).fileName();
}

QString WindowTitle(const QString& gameText, const QString& name, int32_t userNumber) {
    // For example, text "Dice", name "N" and user 42 give "Dice - N (42)".
    return QStringLiteral("%1 - %2 (%3)").arg(gameText, name).arg(userNumber);
}

}  // namespace demo_game
