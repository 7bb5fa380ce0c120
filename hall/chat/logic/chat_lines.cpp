/*
 * Builds the styled lines chat shows. Each kind maps to a fixed list of text pieces, each with a
 * colour and a height in twips. Pane and private lines share the bracketed-name-then-text shape,
 * and the blessing line changes with how many receivers are given. PlainText flattens any line
 * back to one string.
 */
#include "hall/chat/logic/chat_lines.h"

namespace hall::chat {

namespace {

QString Bracketed(const QString& name) { return u'[' + name + u']'; }

}  // namespace

QString PlainText(const StyledLine& line) {
    QString text;
    // Colours and heights are dropped, and the pieces are joined with nothing between them.
    for (const TextPiece& piece : line) text += piece.text;
    return text;
}

StyledLine PaneLine(const QString& name, const QString& text, LineKind kind, ColorRef argument) {
    switch (kind) {
        case LineKind::kChat:
            // For example, name "Li" and text "hi" give "[Li]" in the name colour followed by
            // "说道：hi" in black.
            return {{Bracketed(name), kNameColour, kLineTwips},
                    {QStringLiteral("说道：") + text, kBlack, kLineTwips}};
        case LineKind::kCall:
            return {{Bracketed(name), kNameColour, kLineTwips},
                    {QStringLiteral("呼叫") + text, kBlack, kLineTwips}};
        case LineKind::kWhisper:
            return {{Bracketed(name), kNameColour, kLineTwips},
                    {QStringLiteral("悄悄说道：") + text, kBlack, kLineTwips}};
        case LineKind::kSystem:
            // A system line ignores the name.
            return {{QStringLiteral("【系统提示】"), kRed, kLineTwips}, {text, kRed, kLineTwips}};
        case LineKind::kServer:
            // Server notices use kNoticeTwips for both pieces, unlike the other kinds.
            return {{Bracketed(name), kRed, kNoticeTwips},
                    {QStringLiteral(" 通知：") + text, kRed, kNoticeTwips}};
        case LineKind::kLoudspeaker: {
            // White would vanish on the pane's light background.
            const ColorRef colour = argument == kWhite ? kWhiteSpeakerColour : argument;
            // The name piece has kNoHeight and full-width brackets instead of square ones.
            return {{u'【' + name + u'】', kRed, kNoHeight}, {text, colour, kLineTwips}};
        }
        case LineKind::kStaff:
            return {{Bracketed(name), kRed, kLineTwips},
                    {QStringLiteral("说道：") + text, kStaffTextColour, kLineTwips}};
    }
    // This is reached only for a value outside the enum, such as a cast int, and gives an empty
    // line.
    return {};
}

StyledLine PrivateLine(const QString& name, const QString& text, LineKind kind) {
    switch (kind) {
        case LineKind::kSystem:
            // In a private window a system line is a single green piece with no prefix.
            return {{text, kGreen, kLineTwips}};
        case LineKind::kServer:
            return {{Bracketed(name), kRed, kNoticeTwips},
                    {QStringLiteral(" 通知：") + text, kRed, kNoticeTwips}};
        case LineKind::kCall:
            return {{Bracketed(name), kNameColour, kLineTwips},
                    {QStringLiteral("呼叫") + text, kBlack, kLineTwips}};
        // kChat, kWhisper, kLoudspeaker and kStaff all show as ordinary chat here; no loudspeaker
        // colour or staff style is applied.
        default:
            return {{Bracketed(name), kNameColour, kLineTwips},
                    {QStringLiteral("说道：") + text, kBlack, kLineTwips}};
    }
}

StyledLine BlessingLine(const QString& sender, const QString& receiver,
                        const QString& secondReceiver, const QString& text) {
    StyledLine line{{QStringLiteral("【祝福语】"), kRed, kLineTwips},
                    {Bracketed(sender), kBlack, kLineTwips},
                    {QStringLiteral(" 为 "), kRed, kLineTwips}};
    // With both receivers, each is bracketed and the two are joined by 和. Otherwise the two are
    // concatenated into one blue bracket: "" and "Wu" give "[Wu]", and two empty names give "[]".
    if (!receiver.isEmpty() && !secondReceiver.isEmpty()) {
        line << TextPiece{Bracketed(receiver), kBlack, kLineTwips}
             << TextPiece{QStringLiteral(" 和 "), kRed, kLineTwips}
             << TextPiece{Bracketed(secondReceiver), kBlack, kLineTwips};
    } else {
        line << TextPiece{Bracketed(receiver + secondReceiver), kBlue, kLineTwips};
    }
    line << TextPiece{QStringLiteral(" 发出祝福："), kRed, kLineTwips}
         << TextPiece{text, kRed, kLineTwips};
    return line;
}

// kNoHeight leaves the height to the area, as ColouredLine's default does.
StyledLine NoticeLine(const QString& text) { return {{text, kNoticeLineColour, kNoHeight}}; }

StyledLine ColouredLine(const QString& text, ColorRef colour, int twips) {
    return {{text, colour, twips}};
}

}  // namespace hall::chat
