/*
 * Checks chat text against per-kind byte limits and builds the UTF-8 refusal texts the server
 * sends back to a sender. Sizes are counted on the GBK text as received, so a two-byte character
 * counts twice against each limit.
 */
#include "centre/chat/chat_rules.h"

#include "net/messages/chat.h"
#include "net/well_known_numbers.h"

namespace centre::chat_rules {

std::optional<std::string> CheckText(LineKind kind, int32_t sender, std::string_view gbkText) {
    // Tested before the staff exemption, so staff numbers may not send an empty loudspeaker line
    // either.
    if (kind == LineKind::kLoudspeaker && gbkText.empty()) return std::string(kLoudspeakerEmpty);
    // Empty room lines and whispers are not refused here: the hall never sends one, and the
    // server drops them without a word.
    if (net::IsStaffNumber(sender)) return std::nullopt;
    switch (kind) {
        case LineKind::kRoom:
            if (gbkText.size() > net::chat::kRoomLineMaxBytes) return std::string(kRoomLineTooLong);
            break;
        case LineKind::kWhisper:
            if (gbkText.size() > net::chat::kWhisperMaxBytes) return std::string(kWhisperTooLong);
            break;
        case LineKind::kLoudspeaker:
            if (gbkText.size() > net::chat::kLoudspeakerMaxBytes)
                return std::string(kLoudspeakerTooLong);
            break;
    }
    return std::nullopt;
}

std::string UnknownReceiver(std::string_view utf8Receiver) {
    return "找不到接收方用户：" + std::string(utf8Receiver) + "。";
}

std::string LoudspeakerUnpaid(int64_t silver) {
    // Shows the fixed price next to the balance the charge reported, so the user sees both
    // numbers.
    return "您的银子不足，发送小喇叭需要" + std::to_string(net::chat::kLoudspeakerPrice) +
           "银子（您现有" + std::to_string(silver) + "银子），或先购买小喇叭道具。";
}

std::string BlessingUnpaid(int64_t silver) {
    return "您的银子不足，发送祝福需要" + std::to_string(net::chat::kBlessingPrice) +
           "银子（您现有" + std::to_string(silver) + "银子）。";
}

}  // namespace centre::chat_rules
