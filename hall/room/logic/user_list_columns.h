#pragma once
// The columns of the two user lists: their layout strings ("title,width;..." with width 0
// for a hidden column) and the column positions the rows are built on. QtCore only.
#include <QString>
#include <QStringList>
#include <vector>

namespace hall::room {

struct ColumnLayout {
    QString title;  // blanks around it are part of it
    int width = 0;  // pixels; 0 = hidden
};

// Splits "title,width;title,width": each title is the text before ",", each width the number
// after it up to ";" or the end. A part without "," is a title of width 0; a width that is not
// a number counts as 0; an empty string yields no columns.
std::vector<ColumnLayout> ParseColumnLayout(const QString& layout);

inline const QString kAllPlayersColumns = QStringLiteral(
    ",20; ,20; 用户名,90; 级别,60; 银子,70; 等级分,50; 积分,35; 赢,35; 输,35; 和,35; VIP,0; TP,0");
inline const QString kFriendsColumns =
    QStringLiteral("用户名,90;级别,60;银子,70;等级分,50;积分,35;赢,35;输,35;和,35;VIP,0;TP,0");

// All-players columns: two icon columns (VIP, status), then the name and the figures.
namespace all_col {
inline constexpr int kVipIcon = 0;
inline constexpr int kStatus = 1;
inline constexpr int kName = 2;
inline constexpr int kLevel = 3;
inline constexpr int kSilver = 4;
inline constexpr int kRating = 5;
inline constexpr int kScore = 6;
inline constexpr int kWins = 7;
inline constexpr int kLosses = 8;
inline constexpr int kDraws = 9;
inline constexpr int kVip = 10;
inline constexpr int kTp = 11;
inline constexpr int kCount = 12;
}  // namespace all_col

// Friends columns: the same from the name on.
inline constexpr int kFriendsColumnOffset = all_col::kName;
inline constexpr int kFriendsColumnCount = all_col::kCount - kFriendsColumnOffset;

}  // namespace hall::room
