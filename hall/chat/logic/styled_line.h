#pragma once
// What chat output areas show: lines made of pieces, each piece with one colour (a COLORREF,
// 0x00BBGGRR, as the protocol and the centre's settings give colours) and an optional height in
// twips. The widgets turn colours into RGB and heights into point sizes (twips / 20).
#include <QList>
#include <QString>
#include <cstdint>

namespace hall::chat {

using ColorRef = uint32_t;

inline constexpr ColorRef kBlack = 0x000000;
inline constexpr ColorRef kRed = 0x0000FF;
inline constexpr ColorRef kGreen = 0x00FF00;
inline constexpr ColorRef kBlue = 0xFF0000;
inline constexpr ColorRef kWhite = 0xFFFFFF;
inline constexpr ColorRef kNameColour = 0xEE0C71;          // a sender's name in ordinary chat
inline constexpr ColorRef kStaffTextColour = 0x400000;     // what staff say
inline constexpr ColorRef kWhiteSpeakerColour = 0xC80000;  // a white loudspeaker line instead
inline constexpr ColorRef kNoticeLineColour = 0x0000C0;    // plain notice lines (link losses)
inline constexpr ColorRef kOwnChatColour = 0x67697F;       // the colour room chat lines carry
inline constexpr ColorRef kOutputBackground = 0xF1EFE7;    // the chat pane's output area

inline constexpr int kLineTwips = 180;    // 9 pt: ordinary lines
inline constexpr int kNoticeTwips = 205;  // server notices
inline constexpr int kNoHeight = 0;       // the area's own height

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb RgbOf(ColorRef c) {
    return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
}
constexpr ColorRef ColorRefOf(Rgb rgb) {
    return ColorRef(rgb.red & 0xFF) | ColorRef(rgb.green & 0xFF) << 8 |
           ColorRef(rgb.blue & 0xFF) << 16;
}
// Heights are given in twips; fonts take points.
constexpr double PointsOfTwips(int twips) { return twips / 20.0; }

struct TextPiece {
    QString text;
    ColorRef colour = kBlack;
    int twips = kNoHeight;
    bool operator==(const TextPiece&) const = default;
};

// One line of output: its pieces in order. The line break after the last piece is implied.
using StyledLine = QList<TextPiece>;

// The plain text of a line (tests and accessibility).
QString PlainText(const StyledLine& line);

}  // namespace hall::chat
