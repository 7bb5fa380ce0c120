// The blessing catalogue file: bytes at their offsets, round trips, and refusals that never
// read past the given bytes.
#include "formats/blessing_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace blessing {
namespace {

// Zero bytes that fill out the fixed-width text fields after their text.
std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

// One group (7 "AB") and one blessing (5 in group 7, title "T", text "X"), written by hand.
std::string SmallFile() {
    // Layout: a group count, then for each group an id byte and a 20-byte name; then a blessing
    // count, then for each blessing an id byte, a group byte, a 20-byte title and a 200-byte text,
    // 245 bytes in all. "\x07" and "AB" are separate literals because a hex escape would otherwise
    // swallow the hex digits A and B after it.
    return std::string("\x01") + "\x07" + "AB" + Zeros(18) + "\x01" + "\x05\x07" + "T" + Zeros(19) +
           "X" + Zeros(199);
}

TEST(BlessingCatalogue, ReadsAndWritesTheFieldsAtTheirOffsets) {
    const Catalogue expected{{{7, "AB"}}, {{5, 7, "T", "X"}}};
    const ReadResult read = ReadCatalogue(SmallFile());
    ASSERT_TRUE(read.catalogue);
    EXPECT_EQ(*read.catalogue, expected);
    // Writing gives back exactly the hand-made bytes, so the writer zero-fills every field to its
    // full width.
    EXPECT_EQ(WriteCatalogue(expected), SmallFile());
    // find looks a blessing up by its id; there is no blessing 6, so it gives null.
    ASSERT_NE(read.catalogue->find(5), nullptr);
    EXPECT_EQ(read.catalogue->find(6), nullptr);
}

TEST(BlessingCatalogue, ChineseTextsRoundTripAndAreCutAtACharacterBoundary) {
    Catalogue c;
    c.groups = {{1, "生日祝福"}, {2, ""}};
    // 11 two-byte characters = 22 bytes: only 9 fit a 20-byte field with its NUL.
    c.blessings = {{1, 1, "一二三四五六七八九十壹", std::string(300, 'x')}};
    const auto read = ReadCatalogue(WriteCatalogue(c)).catalogue;
    ASSERT_TRUE(read);
    // The empty group name survives the round trip too.
    EXPECT_EQ(read->groups, c.groups);
    EXPECT_EQ(read->blessings[0].title, "一二三四五六七八九");
    // 300 bytes offered to the 200-byte text field keep 199, leaving room for the NUL.
    EXPECT_EQ(read->blessings[0].text, std::string(199, 'x'));
}

TEST(BlessingCatalogue, RefusesMalformedFiles) {
    const std::string small = SmallFile();
    const struct {
        const char* what;
        std::string bytes;
        ReadError error;
    } cases[] = {
        {"empty", "", ReadError::kTruncated},
        {"cut inside a group", small.substr(0, 10), ReadError::kTruncated},
        {"no blessing count", small.substr(0, 22), ReadError::kTruncated},
        {"cut inside the last blessing", small.substr(0, small.size() - 1), ReadError::kTruncated},
        {"blessings announced, none present", std::string("\x00\xff", 2), ReadError::kTruncated},
        {"101 groups", "\x65" + Zeros(101 * 21 + 1), ReadError::kTooManyGroups},
        {"oversized", Zeros(kMaxFileSize + 1), ReadError::kOversized},
    };
    // The first 22 bytes stop just before the blessing count. "\x00\xff" announces no groups and
    // 255 blessings, with none present. The 101-group case carries every group byte and a blessing
    // count, so its refusal comes from the count alone and not from a short file.
    for (const auto& c : cases) {
        const ReadResult r = ReadCatalogue(c.bytes);
        EXPECT_FALSE(r.catalogue) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }
    // A field without its NUL ends at its width; bytes after the last blessing are ignored.
    std::string unterminated = small + "tail";
    // Offset 2 is group 0's name, after the count and id bytes; filling all 20 of its bytes leaves
    // it without a NUL.
    unterminated.replace(2, 20, std::string(20, 'N'));
    const auto read = ReadCatalogue(unterminated).catalogue;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->groups[0].name, std::string(20, 'N'));
    EXPECT_EQ(read->blessings.size(), 1u);
}

TEST(BlessingCatalogue, WriterRefusesWhatTheCountsCannotSay) {
    Catalogue c;
    c.groups.resize(kMaxGroups + 1);
    // One entry past each maximum makes the writer throw instead of producing bytes.
    EXPECT_THROW(WriteCatalogue(c), std::length_error);
    c.groups.clear();
    c.blessings.resize(kMaxBlessings + 1);
    EXPECT_THROW(WriteCatalogue(c), std::length_error);
}

TEST(BlessingCatalogue, FileReaderStopsAfterTheLargestCatalogue) {
    const auto path = std::filesystem::temp_directory_path() / "blessing_catalogue_test.cfg";
    {
        std::ofstream out(path, std::ios::binary);
        // More than kMaxFileSize bytes, so the reader has to refuse the file by its size.
        out << std::string(kMaxFileSize + 4096, '\0');
    }
    EXPECT_EQ(ReadCatalogueFile(path.string()).error, ReadError::kOversized);
    std::filesystem::remove(path);
    // Once the file is removed, the same path reads as unreadable.
    EXPECT_EQ(ReadCatalogueFile(path.string()).error, ReadError::kUnreadable);
}

}  // namespace
}  // namespace blessing
