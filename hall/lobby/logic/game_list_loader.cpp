/*
 * Loads the game-list file into the catalogue, first trying a fetch when the file is missing, and
 * turns a read failure into the text the user is shown.
 */
#include "hall/lobby/logic/game_list_loader.h"

#include <QFileInfo>

namespace hall::lobby {

namespace {

// Maps each read error to the detail appended to the message; a truncation also names the section
// where reading stopped, and kNone gives an empty string.
QString Reason(const gamelist::ReadResult& r) {
    switch (r.error) {
        case gamelist::ReadError::kTruncated:
            return QStringLiteral("文件不完整（%1）").arg(QString::fromLatin1(r.section));
        case gamelist::ReadError::kTooManyCategories:
            return QStringLiteral("分类超过100个");
        case gamelist::ReadError::kOversized:
            return QStringLiteral("文件过大");
        case gamelist::ReadError::kUnreadable:
            return QStringLiteral("无法读取");
        case gamelist::ReadError::kNone:
            break;
    }
    return {};
}

}  // namespace

GameListLoad LoadGameList(const QString& folder, const QString& fileName,
                          const QString& downloadHost, const FetchByName& fetch,
                          GameCatalogue& catalogue) {
    const QString path = folder + fileName;
    // An empty name fails at once with kNoDownloadName, without any fetch or read; a fetch is
    // tried only when a named file is absent.
    if (fileName.isEmpty() || !QFileInfo::exists(path)) {
        if (fileName.isEmpty()) return {false, kNoDownloadName};
        // A failed fetch shows itself below as a file that cannot be read.
        if (fetch) fetch(downloadHost + QStringLiteral("/downexe/") + fileName, path);
    }
    // The file is read whether or not the fetch reported success, since the fetch's return value
    // is not checked.
    const gamelist::ReadResult read = gamelist::ReadGameListFile(path.toStdString());
    if (!read.list) {
        return {false, QStringLiteral("游戏列表文件%1已损坏：%2，请删除后重新登录游戏大厅！")
                           .arg(fileName, Reason(read))};
    }
    // The catalogue is replaced only here, so any failure above leaves it holding the previous
    // list.
    catalogue.setList(*read.list);
    return {true, {}};
}

}  // namespace hall::lobby
