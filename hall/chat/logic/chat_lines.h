#pragma once
// How each kind of chat line looks: the pieces, colours and heights of the room chat pane's
// lines, the blessing line, the plain notice line and the private window's lines.
#include "hall/chat/logic/styled_line.h"

namespace hall::chat {

// The kinds of chat lines.
enum class LineKind : int {
    kChat = 0,         // ordinary room chat
    kCall = 1,         // a call (page) to the room
    kWhisper = 2,      // private chat
    kSystem = 3,       // system notice
    kServer = 4,       // server notice
    kLoudspeaker = 5,  // loudspeaker line; the argument is its colour
    kStaff = 6,        // what staff say in the room
};

// A line of the room chat pane. `argument` is the loudspeaker colour (kind 5 only).
StyledLine PaneLine(const QString& name, const QString& text, LineKind kind, ColorRef argument);
// A line of a private chat window (kinds 0 to 4).
StyledLine PrivateLine(const QString& name, const QString& text, LineKind kind);
// A blessing from `sender` to one or two receivers.
StyledLine BlessingLine(const QString& sender, const QString& receiver,
                        const QString& secondReceiver, const QString& text);
// A whole line in the notice colour (link losses and other system lines of the hall).
StyledLine NoticeLine(const QString& text);
// A whole line in one colour, with the area's own height (local refusals).
StyledLine ColouredLine(const QString& text, ColorRef colour, int twips = kNoHeight);

// Room chat from these two staff accounts shows in the staff style.
constexpr bool SpeaksAsStaff(int32_t userNumber) {
    return userNumber == 700001 || userNumber == 700008;
}

}  // namespace hall::chat
