/*
 * Checks installer file names and turns raw byte counts and elapsed time into the dialog's texts.
 */
#include "hall/download/logic/download_texts.h"

#include <algorithm>

namespace hall::download {

bool IsPlainFileName(const QString& fileName) {
    // Rejects empty names, "." and "..", any '/' or '\' separator, and embedded NUL characters.
    return !fileName.isEmpty() && fileName != u"." && fileName != u".." &&
           !fileName.contains(u'/') && !fileName.contains(u'\\') && !fileName.contains(QChar(0));
}

QString DisplayName(const QString& fileName) {
    // "ddz_setup.exe" (13 characters) becomes "ddz_set...", while a name of 9 characters is kept
    // whole.
    if (fileName.size() > 9) return fileName.left(7) + QStringLiteral("...");
    return fileName;
}

DownloadFigures FiguresFor(const QString& fileName, qint64 position, qint64 total,
                           qint64 elapsedMs) {
    DownloadFigures f;
    f.position = position;
    f.total = total;
    // For 40960 of 102400 bytes after 3200 ms, this gives 40 kb of 100 kb, 40%, and a speed of
    // 40/3, shown as "13.3kb/sec".
    const qint64 kb = position / 1024;
    const qint64 totalKb = std::max<qint64>(total, 0) / 1024;
    // Elapsed time is rounded to whole seconds: 3200 ms gives 3 and 400 ms gives 0, and zero
    // seconds shows the zero speed.
    const qint64 seconds = (elapsedMs + 500) / 1000;
    const QString speedNumber =
        seconds > 0 ? QString::asprintf("%0.1f", double(kb) / double(seconds)) : QString();
    // A server may send more than it announced: the bar never goes past full.
    const qint64 percent = total > 0 ? std::min<qint64>(position * 100 / total, 100) : 0;
    f.speed = seconds > 0 ? speedNumber + QStringLiteral("kb/sec") : kZeroSpeed;
    f.percent = QString::number(percent) + u'%';
    f.downloaded = kDownloadedLabel + QString::number(kb) + QStringLiteral("kb/") +
                   QString::number(totalKb) + QStringLiteral("kb");
    f.title = DisplayName(fileName) + QStringLiteral(" - ") + QString::number(percent) +
              QStringLiteral("% | ") + QString::number(kb) + QStringLiteral("kb/") +
              QString::number(totalKb) + QStringLiteral("kb @ ") +
              (seconds > 0 ? speedNumber : QStringLiteral("0")) + QStringLiteral("Kb/sec");
    return f;
}

}  // namespace hall::download
