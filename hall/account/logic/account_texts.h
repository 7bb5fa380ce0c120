/*
 * Holds the fixed texts of the three account dialogs as char arrays, grouped by dialog; callers
 * such as the personal information controller wrap them with QString::fromUtf8 before showing
 * them.
 */
#pragma once
// The account dialogs' own texts.
namespace hall::account::texts {

// Points exchange and transfers.
inline constexpr char kExchangeCaption[] = "积分兑换银子";
// Same text as kExchangeCaption, kept as its own constant for the mode choice.
inline constexpr char kExchangeMode[] = "积分兑换银子";
inline constexpr char kTransferMode[] = "各用户之间银子划帐";
inline constexpr char kMinimumNote[] = "（10000积分起兑）";
// Shown as a fixed note; the percentage is only text here.
inline constexpr char kFeeNote[] = "提示：系统收取 10% 的手续费";
inline constexpr char kTransferNote[] = "转帐完毕，请通知银子转入的用户重新登录！";
inline constexpr char kAskExchange[] = "您真的要把此游戏中的所有的积分转换成银子吗？";
inline constexpr char kExchangeFailed[] = "积分兑换银子未成功！";
inline constexpr char kExchangeDone[] = "积分兑换银子成功，祝您玩得愉快！";
// Transfers between players (the hall's own wording, as the service centre's).
inline constexpr char kBadAmount[] = "对不起，转出的银子数不能为空，请重新输入!";
inline constexpr char kBadReceiver[] = "您想要划帐的用户名长度不对!";
inline constexpr char kEmptyPassword[] = "对不起，您的密码不能为空，请重新输入!";
// Placeholders for QString::arg, in order: the amount, the receiving user, the fee.
inline constexpr char kAskTransfer[] = "您真的要把 %1 两银子转给 %2 吗？（另收 %3 两手续费）";

// Personal information.
inline constexpr char kInfoCaption[] = "个人资料修改";
inline constexpr char kChangePassword[] = "修改密码：";
// The range is text only; the controller checks the new password's minimum against
// kNewLoginPasswordMinBytes.
inline constexpr char kPasswordNote[] = "(6-20位)";
inline constexpr char kOldPasswordEmpty[] = "旧密码不能为空,请输入密码!";
inline constexpr char kNewPasswordShort[] = "新密码必须6位以上或不能为空,请输入密码!";
inline constexpr char kPasswordsDiffer[] = "两次输入的新密码不同，请重新输入!";
inline constexpr char kOldPasswordWrong[] = "旧密码不正确，修改失败！";
inline constexpr char kInfoChanged[] = "个人信息修改成功！";
// kPasswordChanged and kPasswordNotChanged answer a 120 reply, while kInfoChanged answers a
// change-info reply.
inline constexpr char kPasswordChanged[] = "修改成功！";
inline constexpr char kPasswordNotChanged[] = "修改不成功，请重新修改！";

// Recharge card.
inline constexpr char kRechargeCaption[] = "银子充值--多种方式可自主选择";
inline constexpr char kCardNumberNote[] = "* 提示：卡号为 12 位数字，请确认！";
inline constexpr char kCardPasswordNote[] = "* 提示：密码为 6 位数字，请确认！";
inline constexpr char kCardNumberEmpty[] = "卡号不能为空,请重新输入!";
inline constexpr char kCardNumberLength[] = "卡号长度不对!";
inline constexpr char kCardPasswordEmpty[] = "密码不能为空,请重新输入!";
inline constexpr char kCardPasswordLength[] = "密码长度不对!";
inline constexpr char kAskRecharge[] = "您所填的卡号和密码都正确吗？";

}  // namespace hall::account::texts
