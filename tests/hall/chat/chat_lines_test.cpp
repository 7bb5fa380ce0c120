// How each kind of line looks: pieces, colours (COLORREF) and heights (twips).
#include "hall/chat/logic/chat_lines.h"

#include <gtest/gtest.h>

using namespace hall::chat;

namespace {

// Shared name and text, so each expected line below differs only in its decoration.
const QString kName = QStringLiteral("小明");
const QString kText = QStringLiteral("大家好");

// The argument is the colour handed to PaneLine; only the loudspeaker cases below set it.
struct KindCase {
    LineKind kind;
    ColorRef argument;
    StyledLine expected;
};

// Each piece is text, a COLORREF with red in the low byte, and a height in twips. For example,
// 0x0000FF is red, and 180 twips is 9 points. The name is bracketed [ ] except on the loudspeaker,
// whose 【 】 name piece has height 0.
TEST(ChatLines, EachKindOfPaneLine) {
    const QString name = u'[' + kName + u']';
    const KindCase cases[] = {
        {LineKind::kChat,
         0,
         {{name, 0xEE0C71, 180}, {QStringLiteral("说道：") + kText, 0x000000, 180}}},
        {LineKind::kCall,
         0,
         {{name, 0xEE0C71, 180}, {QStringLiteral("呼叫") + kText, 0x000000, 180}}},
        {LineKind::kWhisper,
         0,
         {{name, 0xEE0C71, 180}, {QStringLiteral("悄悄说道：") + kText, 0x000000, 180}}},
        {LineKind::kSystem,
         0,
         {{QStringLiteral("【系统提示】"), 0x0000FF, 180}, {kText, 0x0000FF, 180}}},
        {LineKind::kServer,
         0,
         {{name, 0x0000FF, 205}, {QStringLiteral(" 通知：") + kText, 0x0000FF, 205}}},
        {LineKind::kLoudspeaker,
         0x00FF00,
         {{u'【' + kName + u'】', 0x0000FF, 0}, {kText, 0x00FF00, 180}}},
        // White would vanish on the light output.
        {LineKind::kLoudspeaker,
         0xFFFFFF,
         {{u'【' + kName + u'】', 0x0000FF, 0}, {kText, 0xC80000, 180}}},
        {LineKind::kStaff,
         0,
         {{name, 0x0000FF, 180}, {QStringLiteral("说道：") + kText, 0x400000, 180}}},
    };
    // The kind and argument go into the failure message, so a failing case can be told apart in
    // the table.
    for (const KindCase& c : cases) {
        EXPECT_EQ(PaneLine(kName, kText, c.kind, c.argument), c.expected)
            << "kind " << int(c.kind) << " argument " << c.argument;
    }
}

TEST(ChatLines, PrivateWindowLines) {
    // A system line in the private window is the bare text in 0x00FF00 (green), with no name
    // piece.
    EXPECT_EQ(PrivateLine(kName, kText, LineKind::kSystem), (StyledLine{{kText, 0x00FF00, 180}}));
    // In the private window a whisper reads as plain speech, not as the pane's whisper wording.
    EXPECT_EQ(PlainText(PrivateLine(kName, kText, LineKind::kWhisper)),
              QStringLiteral("[小明]说道：大家好"));
    EXPECT_EQ(PlainText(PrivateLine(kName, kText, LineKind::kCall)),
              QStringLiteral("[小明]呼叫大家好"));
}

// With two receivers the first bracket is black and the joining word is red. The pieces run: the
// 【祝福语】 label, the sender, the connecting word, the first receiver (index 3), then the joiner
// (index 4).
TEST(ChatLines, BlessingToOneOrTwoReceivers) {
    const StyledLine both =
        BlessingLine(QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), kText);
    EXPECT_EQ(PlainText(both), QStringLiteral("【祝福语】[甲] 为 [乙] 和 [丙] 发出祝福：大家好"));
    EXPECT_EQ(both[3], (TextPiece{QStringLiteral("[乙]"), kBlack, 180}));
    EXPECT_EQ(both[4], (TextPiece{QStringLiteral(" 和 "), kRed, 180}));
    EXPECT_EQ(both.back(), (TextPiece{kText, kRed, 180}));

    // One receiver (either box): one blue bracket.
    const StyledLine second =
        BlessingLine(QStringLiteral("甲"), QString(), QStringLiteral("丙"), kText);
    // With a single receiver, whichever of the two boxes held it, the one bracket at index 3 is
    // blue.
    EXPECT_EQ(PlainText(second), QStringLiteral("【祝福语】[甲] 为 [丙] 发出祝福：大家好"));
    EXPECT_EQ(second[3], (TextPiece{QStringLiteral("[丙]"), kBlue, 180}));
}

TEST(ChatLines, ColourRefsAreBlueGreenRed) {
    // COLORREF holds blue, green, red from high byte to low. So 0xEE0C71 unpacks to red 0x71,
    // green 0x0C and blue 0xEE, and packing Rgb{0x12, 0x34, 0x56} gives 0x563412.
    EXPECT_EQ(RgbOf(0xEE0C71), (Rgb{0x71, 0x0C, 0xEE}));
    EXPECT_EQ(RgbOf(kRed), (Rgb{255, 0, 0}));
    EXPECT_EQ(RgbOf(kNoticeLineColour), (Rgb{192, 0, 0}));
    EXPECT_EQ(ColorRefOf(Rgb{0x12, 0x34, 0x56}), 0x563412u);
    // 20 twips make a point: 180 / 20 = 9.
    EXPECT_DOUBLE_EQ(PointsOfTwips(180), 9.0);
    // A notice is one piece in 0x0000C0, which is rgb(192, 0, 0), with height 0.
    EXPECT_EQ(NoticeLine(kText), (StyledLine{{kText, 0x0000C0, 0}}));
}

}  // namespace
