#pragma once
// What the download dialog shows: its fixed texts and the figures of a running download.
#include <QString>
#include <QtGlobal>

namespace hall::download {

inline const QString kDialogTitle = QStringLiteral("Morvala游戏中心——下载专线");
inline const QString kTitleAfterCancel = QStringLiteral("Morvala游戏中心----下载专线");
inline const QString kTitleAfterDone = QStringLiteral("Morvala游戏中心");
inline const QString kStatusWaiting = QStringLiteral("待绪中....................");
inline const QString kStatusConnecting = QStringLiteral("正在连接中........");
inline const QString kStatusDownloading = QStringLiteral("正在下载中...........");
inline const QString kStatusCancelled = QStringLiteral("下载进程被用户取消!");
inline const QString kStatusDone = QStringLiteral("下载完成!");
inline const QString kDownloadedLabel = QStringLiteral("已下载 : ");
inline const QString kZeroSpeed = QStringLiteral("0kb/sec");
inline const QString kZeroPercent = QStringLiteral("0%");

// True for a name that stays inside the download folder: no '/' or '\', not "." or "..".
// The name comes from the downloaded game list, so it is checked before it becomes a path.
bool IsPlainFileName(const QString& fileName);

// The file name as the title shows it: names longer than 9 characters become their first 7
// followed by "...".
QString DisplayName(const QString& fileName);

// The texts for `position` bytes of `total` (total <= 0: the server did not say) after
// `elapsedMs`. Speed and percent read "0kb/sec" and "0%" until the elapsed time (in whole
// seconds, rounded) and the total are known.
struct DownloadFigures {
    qint64 position = 0;
    qint64 total = 0;
    QString speed;       // "12.5kb/sec"
    QString percent;     // "40%"
    QString downloaded;  // "已下载 : 40kb/100kb"
    QString title;       // "ddz_set... - 40% | 40kb/100kb @ 12.5Kb/sec"
};
DownloadFigures FiguresFor(const QString& fileName, qint64 position, qint64 total,
                           qint64 elapsedMs);

}  // namespace hall::download
