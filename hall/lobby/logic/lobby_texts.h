/*
 * The fixed message texts the lobby shows, held as inline constants that every including file
 * shares, plus the length of the notice count-down.
 */
#pragma once
// The lobby's fixed texts.
#include <QString>

namespace hall::lobby::texts {

inline const QString kConnectGameFailed = QStringLiteral("连接游戏服务器失败，请稍候再试!");
inline const QString kLoginGameFailed = QStringLiteral("登录游戏服务器失败，请稍候再试!");
inline const QString kReceiveThreadFailed = QStringLiteral("不能建立接收线程!");
inline const QString kSendThreadFailed = QStringLiteral("不能建立发送线程!");
inline const QString kBadCredentials = QStringLiteral("无效的用户名或密码,请确认后再次登录!");
inline const QString kWeakPassword =
    QStringLiteral("您的密码设置过于简单！\r\n为了更好地保护您的帐号，请登录后立即修改您的密码!");
inline const QString kConnectChatFailed = QStringLiteral("连接聊天服务器失败，请稍候再试!");
inline const QString kChatReceiveThreadFailed = QStringLiteral("不能建立聊天接收线程!");
inline const QString kChatSendThreadFailed = QStringLiteral("不能建立聊天发送线程!");
// refuseWhileSeated shows this when a seated user tries to leave the room through the tree.
inline const QString kStandUpFirst = QStringLiteral("请先站起来，才可以离开此房间.");
inline const QString kDefaultNotice =
    QStringLiteral("系统公告\n\r欢迎光临Morvala游戏中心，\n\r阿拉Morvala人自己的游戏中心！");
inline const QString kDownloadLatest = QStringLiteral("下载最新版本");
// A notice whose link equals this text opens nothing on OK, as LobbyNotice describes.
inline const QString kNoLink = QStringLiteral("NULL");
// The count-down length in seconds, in the unit LobbyNotice::countdownSeconds takes.
inline constexpr int kNoticeSeconds = 30;

}  // namespace hall::lobby::texts
