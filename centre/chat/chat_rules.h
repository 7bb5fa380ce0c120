#pragma once
// What the chat server checks before it passes a line on, and the texts it answers a refused
// request with (sent to the sender alone as a system notice, 1520). Limits are GBK bytes;
// staff numbers are held to none of them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace centre::chat_rules {

enum class LineKind { kRoom, kWhisper, kLoudspeaker };

// The refusal text (UTF-8) for a text of that kind that is empty or too long; nullopt when it
// may be sent.
std::optional<std::string> CheckText(LineKind kind, int32_t sender, std::string_view gbkText);

// Refusal texts.
inline constexpr std::string_view kRoomLineTooLong = "聊天长度不能超过100个字符。";
inline constexpr std::string_view kWhisperTooLong = "聊天文字长度不能超过 200.";
inline constexpr std::string_view kLoudspeakerTooLong = "小喇叭内容不能超过200个字符。";
inline constexpr std::string_view kLoudspeakerEmpty = "小喇叭内容不能为空！";
inline constexpr std::string_view kTooFast = "对不起，你说话太快了，坐下来，慢慢说!";
inline constexpr std::string_view kPartnerAbsent = "对方不在此房间内，消息未能送出。";
inline constexpr std::string_view kNoReceiver = "请先输入接收方用户名或用户ID！";
inline constexpr std::string_view kUnknownBlessing = "请先选择要祝福的内容！";
// "%s" is the name or number the sender gave.
std::string UnknownReceiver(std::string_view utf8Receiver);
// What a paid line costs and how to get it.
std::string LoudspeakerUnpaid(int64_t silver);
std::string BlessingUnpaid(int64_t silver);

}  // namespace centre::chat_rules
