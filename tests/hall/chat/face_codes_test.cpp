// Face codes: the member tiers, numbers beyond the page, unknown letters, missing pictures.
#include "hall/chat/logic/face_codes.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace hall::chat;

namespace {

using Segments = QList<FaceSegment>;

// Text and Face each fill only one half of a FaceSegment, so an expected list reads as alternating
// runs of plain text and named pictures.
FaceSegment Text(const QString& t) { return {t, {}}; }
FaceSegment Face(const QString& name) { return {{}, name}; }

// A code is a backslash, an equals sign, the tier letter and two digits: tier 0 becomes 'a', tier
// 2 becomes 'c', and 5 is padded to "05". Picture names drop the padding, so 'a' with 5 gives
// "a5".
TEST(FaceCodes, CodesAndPictureNames) {
    EXPECT_EQ(FaceCode(0, 5), QStringLiteral("\\=a05"));
    EXPECT_EQ(FaceCode(2, 53), QStringLiteral("\\=c53"));
    EXPECT_EQ(FacePictureName(u'a', 5), QStringLiteral("a5"));
    EXPECT_EQ(FacePictureName(u'b', 17), QStringLiteral("b17"));
}

TEST(FaceCodes, RenderedByTierNumberAndPicture) {
    // Only a5, b7 and c0 exist, and the exists callback is how RenderFaceCodes asks. That is why
    // b08 stays as typed even at a level that allows 'b'.
    const QSet<QString> present{QStringLiteral("a5"), QStringLiteral("b7"), QStringLiteral("c0")};
    const auto exists = [&](const QString& name) { return present.contains(name); };
    // A code above the reader's tier becomes this text, and it merges with the text around it:
    // "x\=b07y" at level 0 gives one segment, "x" + tooLow + "y".
    const QString tooLow = kFaceTierTooLowText;
    struct Case {
        QString text;
        int level;
        Segments expected;
    };
    const Case cases[] = {
        {QStringLiteral("hi\\=a05!"), 0, {Text("hi"), Face("a5"), Text("!")}},
        {QStringLiteral("\\=b07"), 0, {Text(tooLow)}},
        {QStringLiteral("\\=b07"), 1, {Face("b7")}},
        {QStringLiteral("\\=b08"), 1, {Text("\\=b08")}},  // no picture: left as typed
        {QStringLiteral("\\=c00"), 1, {Text(tooLow)}},
        {QStringLiteral("\\=c00"), 2, {Face("c0")}},
        {QStringLiteral("\\=a54 \\=a99"), 4, {Text("\\=a54 \\=a99")}},  // beyond the page
        {QStringLiteral("\\=d05\\=A05"), 4, {Text("\\=d05\\=A05")}},    // unknown letters
        {QStringLiteral("\\=a5"), 4, {Text("\\=a5")}},                  // too short
        {QStringLiteral("x\\=b07y\\=a05"), 0, {Text("x" + tooLow + "y"), Face("a5")}},
        {QString(), 0, {}},
    };
    // The input and level are printed so that a failing row can be found.
    for (const Case& c : cases) {
        EXPECT_EQ(RenderFaceCodes(c.text, c.level, exists), c.expected)
            << c.text.toStdString() << " at level " << c.level;
    }
}

// 'a' is open at level 0, 'b' needs 1 and 'c' needs 2, which matches the b07 and c00 rows above.
TEST(FaceCodes, TierRule) {
    EXPECT_TRUE(FaceAllowed(u'a', 0));
    EXPECT_FALSE(FaceAllowed(u'b', 0));
    EXPECT_TRUE(FaceAllowed(u'b', 1));
    EXPECT_FALSE(FaceAllowed(u'c', 1));
    EXPECT_TRUE(FaceAllowed(u'c', 2));
}

}  // namespace
