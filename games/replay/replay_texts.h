#pragma once
// The player's texts: a record's line in the list, a roll, a player's result, the refusals.
#include <QString>

#include "formats/dice_record.h"
#include "games/replay/record_list.h"

namespace dice_replay {

// "2026-12-13 01:20  游戏1  第3桌  2人" (local time of the game's start).
QString RecordLine(const RecordEntry& entry, const dice_record::Record* record);
// "张三 掷出 3 和 4，共 7 点", with "（加赛）" for a roll-off and "（超时代掷）" when the
// server rolled for the player.
QString RollText(const QString& name, const dice_record::Roll& roll);
// "张三：胜，+200 银子" / "李四：负，-100 银子（中途离开）".
QString ResultText(const QString& name, const dice_record::Result& result);
// "第 3 步，共 7 步".
QString StepText(int position, int count);
// Why a file cannot be played.
QString ReadErrorText(dice_record::ReadError error);

inline const QString kNoRecordsText = QStringLiteral(
    "没有复盘文件。请在游戏大厅的“复盘”页右键单击游戏，选择“下载此游戏的复盘文件”。");

}  // namespace dice_replay
