/*
 * The replay panel's fixed strings: the two tree captions, the two menu commands, the tree's
 * accessible name and one message per records-fetch outcome.
 */
#pragma once
// The replay panel's texts.
#include <QString>

namespace hall::replay {

inline const QString kReplayRootText = QStringLiteral("Morvala游戏中心");
inline const QString kReplayGroupText = QStringLiteral("复盘游戏");
inline const QString kDownloadRecordsText = QStringLiteral("下载此游戏的复盘文件");
inline const QString kDownloadLatestText = QStringLiteral("下载最新版本");
inline const QString kReplayTreeName = QStringLiteral("复盘游戏列表");

// The outcome of fetching a game's records.
QString RecordsFetchedText(const QString& gameName, int newFiles);
// Shown when the fetch status is kRefused.
inline const QString kRecordsRefusedText = QStringLiteral("账号或密码不正确，无法下载复盘文件。");
// Shown for kThrottled, the centre's 429 answer.
inline const QString kRecordsBusyText = QStringLiteral("密码错误次数过多，请稍后再下载复盘文件。");
inline const QString kRecordsFailedText = QStringLiteral("下载复盘文件失败，请稍后再试。");
// Not used by the panel code shown here.
inline const QString kRecordsRunningText = QStringLiteral("正在下载复盘文件，请稍候。");

}  // namespace hall::replay
