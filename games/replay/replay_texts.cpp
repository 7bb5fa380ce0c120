/*
 * Builds the player's Chinese display strings with QString::arg from record fields; each function
 * keeps no state and returns a new string.
 */
#include "games/replay/replay_texts.h"

#include <QDateTime>

namespace dice_replay {

QString RecordLine(const RecordEntry& entry, const dice_record::Record* record) {
    // An unreadable record still gets a line, built only from the game number and id in its list
    // entry.
    if (!record)
        return QStringLiteral("游戏%1  #%2  （无法读取）").arg(entry.gameNumber).arg(entry.gameId);
    const QString started =
        QDateTime::fromSecsSinceEpoch(record->started).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    // Tables are stored from 0 and shown from 1, so table 2 reads 第3桌.
    return QStringLiteral("%1  游戏%2  第%3桌  %4人")
        .arg(started)
        .arg(record->gameNumber)
        .arg(record->table + 1)
        .arg(record->players.size());
}

QString RollText(const QString& name, const dice_record::Roll& roll) {
    QString text = QStringLiteral("%1 掷出 %2 和 %3，共 %4 点")
                       .arg(name)
                       .arg(roll.dice[0])
                       .arg(roll.dice[1])
                       .arg(roll.total());
    // A round above 1 marks a roll-off roll.
    if (roll.round > 1) text += QStringLiteral("（加赛）");
    if (roll.byServer) text += QStringLiteral("（超时代掷）");
    return text;
}

QString ResultText(const QString& name, const dice_record::Result& result) {
    // Only a positive change gets an explicit plus: 200 gives +200, -100 keeps its own minus, and
    // 0 prints as 0.
    const QString delta = result.silverDelta > 0 ? QStringLiteral("+%1").arg(result.silverDelta)
                                                 : QString::number(result.silverDelta);
    QString text = QStringLiteral("%1：%2，%3 银子")
                       .arg(name, result.won ? QStringLiteral("胜") : QStringLiteral("负"), delta);
    if (result.left) text += QStringLiteral("（中途离开）");
    return text;
}

QString StepText(int position, int count) {
    return QStringLiteral("第 %1 步，共 %2 步").arg(position).arg(count);
}

QString ReadErrorText(dice_record::ReadError error) {
    switch (error) {
        case dice_record::ReadError::kNone:
            return {};
        case dice_record::ReadError::kUnreadable:
            return QStringLiteral("无法打开复盘文件。");
        case dice_record::ReadError::kBadMagic:
            return QStringLiteral("这不是本游戏的复盘文件。");
        case dice_record::ReadError::kTruncated:
        case dice_record::ReadError::kMalformed:
        case dice_record::ReadError::kOversized:
            // These errors, and any value not listed, fall through to the damaged-file text; only
            // kNone yields an empty string.
            break;
    }
    return QStringLiteral("复盘文件已损坏，无法播放。");
}

}  // namespace dice_replay
