/*
 * Holds every chat string as an inline QString constant shared by the chat controllers and
 * dialogs, together with two web paths. The texts containing %1 take one argument through
 * QString::arg, as title() does with kPrivateTitle.
 */
#pragma once
// The texts chat shows, exactly as the users see them.
#include <QString>

namespace hall::chat::texts {

inline const QString kRoomLineTooLong = QStringLiteral("聊天长度不能超过100个字符。 ");
inline const QString kHintMark = QStringLiteral("【提示】");
inline const QString kTwentyGames = QStringLiteral("在此房间内游戏满20局才能发言！^-^ ");
inline const QString kYouSaid = QStringLiteral("你说道：");
inline const QString kTooFast = QStringLiteral("对不起，你说话太快了，坐下来，慢慢说!");
// These two are paths beginning with '/', not display texts.
inline const QString kSuggestionPath = QStringLiteral("/User_suggest.aspx");
inline const QString kBuyLoudspeakerPath = QStringLiteral("/game_dj_laba.aspx");

// The private window shows this when the input's GBK byte count exceeds kWhisperMaxChars.
inline const QString kWhisperTooLong = QStringLiteral("聊天文字长度不能超过 200. ");
inline const QString kWhisperTwentyGames =
    QStringLiteral("提示：在此房间内游戏满20局才能发言！^-^ ");
inline const QString kColourNotOpen = QStringLiteral("提示:此功能暂不开放!");
inline const QString kBlock = QStringLiteral("屏蔽");
inline const QString kUnblock = QStringLiteral("解除");
// The %1 is filled with the partner's name by PrivateChatController::title.
inline const QString kPrivateTitle = QStringLiteral("和 [%1] 聊天");

inline const QString kLoudspeakerEmpty = QStringLiteral("小喇叭内容不能为空！");
// BlessingSendError returns this before it checks the chosen blessing.
inline const QString kNoReceiver = QStringLiteral("请先输入接收方用户名或用户ID！");
inline const QString kNoBlessing = QStringLiteral("请先选择要祝福的内容！");
// This is the message LoadBlessingTree returns for an empty catalogue name.
inline const QString kNoCatalogue = QStringLiteral("找不到响应的下载文件");

// Desktop notifications (the hall is not the active window).
inline const QString kNotifyPrivateTitle = QStringLiteral("%1 的悄悄话");
inline const QString kNotifyInvitationTitle = QStringLiteral("游戏邀请");
// The %1 takes one argument.
inline const QString kNotifyInvitation = QStringLiteral("%1 邀请你一起游戏");
inline const QString kNotifyGameTitle = QStringLiteral("游戏开始");
inline const QString kNotifyGame = QStringLiteral("你的游戏开始了");

}  // namespace hall::chat::texts
