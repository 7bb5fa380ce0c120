// Length words and the reply frame.
#include "centre/core/frame_codec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "net/messages.h"

namespace centre {
namespace {

// Each case pairs a raw four-byte length word with the kind and length ClassifyLengthWord must
// report. The word is read little-endian, so E8 03 00 00 is 1000, the largest length accepted. A
// keep-alive word or a bad word reports length 0.
TEST(FrameCodec, LengthWords) {
    struct Case {
        uint8_t bytes[4];
        LengthKind kind;
        int length;
    };
    const Case cases[] = {
        {{0x4F, 0x97, 0x21, 0xC5}, LengthKind::kKeepAlive, 0},
        {{0x01, 0x00, 0x00, 0x00}, LengthKind::kFrame, 1},
        {{0xE8, 0x03, 0x00, 0x00}, LengthKind::kFrame, 1000},
        {{0xE9, 0x03, 0x00, 0x00}, LengthKind::kBad, 0},  // 1001
        {{0x88, 0x13, 0x00, 0x00}, LengthKind::kBad, 0},  // 5000
        {{0x00, 0x00, 0x00, 0x00}, LengthKind::kBad, 0},
        {{0xFD, 0xFF, 0xFF, 0xFF}, LengthKind::kBad, 0},  // -3
    };
    for (const Case& c : cases) {
        LengthWord word = ClassifyLengthWord(c.bytes);
        // The first byte is streamed with each failure so the failing row can be told apart.
        EXPECT_EQ(word.kind, c.kind) << int(c.bytes[0]);
        EXPECT_EQ(word.length, c.length) << int(c.bytes[0]);
    }
}

// The reply is encoded as a length word plus padded payload. The payload alone is then decoded and
// unpacked again, and each field must come back unchanged.
TEST(FrameCodec, ReplyFrameDecodesToTheSameMessage) {
    net::TwoIntTextBody reply;
    reply.type = 89;
    reply.userNumber = 100001;
    reply.routeSlot = 7;
    reply.first = 1;
    reply.text = "ok";
    std::vector<uint8_t> frame = EncodeFrame(reply);
    // 13 + 4 + 4 + 2 + 2 = 25 bytes, padded to 32, after a 4-byte length.
    ASSERT_EQ(frame.size(), 36u);
    // The length word counts only the padded payload, 32, and not its own four bytes.
    EXPECT_EQ(frame[0], 32);
    EXPECT_EQ(frame[1] | frame[2] | frame[3], 0);
    auto packet = DecodePayload(frame.data() + 4, 32);
    ASSERT_TRUE(packet);
    auto decoded = net::UnpackAs<net::TwoIntTextBody>(*packet);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->type, 89);
    EXPECT_EQ(decoded->userNumber, 100001);
    EXPECT_EQ(decoded->routeSlot, 7);
    EXPECT_EQ(decoded->first, 1);
    EXPECT_EQ(decoded->text, "ok");
}

// All bytes are zero. 8 bytes are too short for a header and 1001 is past the 1000 limit, so both
// give nullptr, while 16 bytes decode.
TEST(FrameCodec, PayloadsThatCannotHoldAHeaderAreRefused) {
    uint8_t bytes[1001] = {};
    EXPECT_EQ(DecodePayload(bytes, 8), nullptr);
    EXPECT_EQ(DecodePayload(bytes, 1001), nullptr);
    EXPECT_NE(DecodePayload(bytes, 16), nullptr);
}

// Two 600-character texts put the payload past the 1000-byte limit. EncodeFrame then returns an
// empty vector instead of a frame.
TEST(FrameCodec, OversizedReplyIsNotFramed) {
    net::TwoTextBody huge;
    huge.first = std::string(600, 'a');
    huge.second = std::string(600, 'b');
    EXPECT_TRUE(EncodeFrame(huge).empty());
}

}  // namespace
}  // namespace centre
