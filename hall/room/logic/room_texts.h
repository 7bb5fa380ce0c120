/*
 * Holds the texts the room shows as inline constants, plus three builders that fill in numbers.
 * The builders take 0-based table indexes and show them 1-based, the way users count tables.
 */
#pragma once
// The texts the room shows, written once.
#include <QString>

namespace hall::room::texts {

// Seat replies (67).
inline const QString kSeatTaken = QStringLiteral("有人已经坐下这个位置了！");
inline const QString kNotSignedUp = QStringLiteral("您尚未报名参加此比赛。点击 确定 开始报名。");
// "\n\r" breaks the notice into two lines in the box that shows it.
inline const QString kTooLittleSilver =
    QStringLiteral("您的银子数无法达到此房间要求！\n\r请选择其它房间或点击 确定 获取银子。");
inline const QString kSilverPage = QStringLiteral("/gczedit.aspx");
inline const QString kSameAddress = QStringLiteral("对不起，同桌有人设置了 IP 限制，请另选桌子！");
inline const QString kBlackListed =
    QStringLiteral("对不起，同桌有人设置了黑名单限制，请另选桌子！");
inline const QString kSignUpClosed =
    QStringLiteral("对不起，比赛的报名时间已经过了，您不能进入此房间玩,请重新选择其它房间！");
inline const QString kLevelTooLow =
    QStringLiteral("对不起，您的等级没有达到此房间要求！请选择其它房间！");

// User events (199).
inline const QString kLinkLost = QStringLiteral("失去与服务器连接，请重新连接！");
inline const QString kLoggedInElsewhere =
    QStringLiteral("您的帐号从别处登录，将自动退出此游戏房间。");

// Seat clicks.
inline const QString kBlackListAtTable = QStringLiteral("对不起，同桌有你的黑名单，请另选桌子！");
inline const QString kWrongPassword = QStringLiteral("对不起，密码不对，请另选桌子！");

// Finding a user or a seat.
inline const QString kUserNotPlaying = QStringLiteral("对不起，您要找的用户没在游戏中！");
// Example: table index 4 gives "第[5]桌".
inline QString UserPlaysAt(int table) {  // table index; shown + 1
    return QStringLiteral("您要找的用户现正在第[%1]桌游戏").arg(table + 1);
}
inline const QString kEnterWhomToFind = QStringLiteral("请输入要查找的用户名或用户ID！");
inline const QString kEnterWhomToFindFirst = QStringLiteral("请先输入您要查找的用户名或用户ID！");
inline const QString kStandUpFirst = QStringLiteral("请站起来后再找座位！");
inline const QString kNoFreeSeat = QStringLiteral(" 无空座位！");

// Invitations.
inline QString Invitation(const QString& inviter, const QString& invited, int table) {
    // The two-argument arg() fills %1 and %2 in one pass, so a name containing "%3" is not
    // replaced again. The second arg() then fills %3: table 2 gives "第 3 桌".
    return QStringLiteral("%1 邀请 %2 加入到第 %3 桌子。").arg(inviter, invited).arg(table + 1);
}

// Settings.
inline const QString kPasswordForVipOnly =
    QStringLiteral("对不起，此功能只对蓝钻以上VIP会员用户开放！");
inline const QString kPasswordEmpty = QStringLiteral("密码不能为空!");
// The 1 to 12 range matches kTablePasswordMaxBytes in settings_rules.h and counts GBK bytes, not
// characters.
inline const QString kPasswordLength = QStringLiteral("密码长度不对，密码长度范围为1-12位!");
inline const QString kSettingsFailed = QStringLiteral("修改不成功，请重新修改！");
inline const QString kSettingsChanged = QStringLiteral("恭喜您，修改成功！");
inline const QString kHotKeyTaken = QStringLiteral("该热键已存在，请尝试其它键");

// Game start without the server's entry.
inline QString NoGameServer(int server, int game) {
    // Example: server 3 and game 12 give "ServerID:3, GameID:12".
    return QString::asprintf("Error to find game server address! ServerID:%d, GameID:%d", server,
                             game);
}

}  // namespace hall::room::texts
