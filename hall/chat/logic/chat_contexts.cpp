/*
 * Answers chat's room questions from the room page's model: games played from the own record,
 * black-list membership, and name-to-number lookup over the own user and the room's users.
 */
#include "hall/chat/logic/chat_contexts.h"

namespace hall::chat {

int32_t RoomModelChatContext::ownGamesPlayed() const {
    const room::OwnUser& own = model_.own;
    return own.wins + own.losses + own.draws;
}

bool RoomModelChatContext::blackListed(int32_t userNumber) const {
    return model_.blackList.contains(userNumber);
}

int32_t RoomModelChatContext::numberOfName(const QString& name) const {
    // The own name is checked first, so it wins over a room user of the same name.
    if (name == model_.own.name) return model_.own.number;
    int32_t found = 0;
    model_.users.forEach([&](const room::RoomUser& user) {
        // forEach visits every user; the found == 0 test keeps the first match.
        if (found == 0 && user.name == name) found = user.number;
    });
    return found;
}

}  // namespace hall::chat
