/*
 * Zero gives the no-new-files sentence. Otherwise the game name and count are filled in, so 3
 * reports three downloaded files.
 */
#include "hall/replay/logic/replay_texts.h"

namespace hall::replay {

QString RecordsFetchedText(const QString& gameName, int newFiles) {
    if (newFiles == 0) return QStringLiteral("%1：没有新的复盘文件。").arg(gameName);
    return QStringLiteral("%1：已下载 %2 个复盘文件。").arg(gameName).arg(newFiles);
}

}  // namespace hall::replay
