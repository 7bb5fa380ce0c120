#pragma once
// The blessing catalogue file: the groups and the blessings the hall's blessing dialog offers,
// served by the centre under /downexe/ and cached by the hall.
//
// Layout: a one-byte group count G, G group records (number: byte, name: char[20]), a one-byte
// blessing count M, M blessing records (number: byte, group: byte, title: char[20], text:
// char[200]). Texts are NUL-terminated GBK padded with zero bytes to their field width; in
// memory they are UTF-8. Plain C++: no Qt, so the centre and the hall can both use it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blessing {

// The file name the centre serves the catalogue under (/downexe/) and names in its directory
// configuration; it must differ from the game list's.
inline constexpr std::string_view kServedFileName = "XMLBLESS.CFG";

inline constexpr std::size_t kGroupRecordSize = 21;
inline constexpr std::size_t kBlessingRecordSize = 222;
inline constexpr std::size_t kGroupNameWidth = 20;  // NUL included
inline constexpr std::size_t kTitleWidth = 20;
inline constexpr std::size_t kTextWidth = 200;
// The dialog keeps at most this many groups; a file announcing more is refused.
inline constexpr std::size_t kMaxGroups = 100;
inline constexpr std::size_t kMaxBlessings = 255;  // what the count byte can say

struct Group {
    std::uint8_t number = 0;
    std::string name;  // empty: the group and its blessings are not shown
    bool operator==(const Group&) const = default;
};

struct Blessing {
    std::uint8_t number = 0;  // what a blessing request names
    std::uint8_t group = 0;   // a Group::number
    std::string title;
    std::string text;
    bool operator==(const Blessing&) const = default;
};

struct Catalogue {
    std::vector<Group> groups;
    std::vector<Blessing> blessings;
    bool operator==(const Catalogue&) const = default;

    // The blessing with that number, or nullptr.
    const Blessing* find(int number) const;
};

// Encodes the catalogue; texts are cut at a character boundary to fit their field with its
// NUL. Throws std::length_error for more than kMaxGroups groups or kMaxBlessings blessings.
std::string WriteCatalogue(const Catalogue& catalogue);

inline constexpr std::size_t kMaxFileSize =
    2 + kMaxGroups * kGroupRecordSize + kMaxBlessings * kBlessingRecordSize;

enum class ReadError {
    kNone,
    kTruncated,      // the bytes end before the last record the counts announce
    kTooManyGroups,  // more than kMaxGroups announced
    kOversized,      // longer than kMaxFileSize
    kUnreadable,     // the file could not be opened or read
};
struct ReadResult {
    std::optional<Catalogue> catalogue;  // set exactly when error is kNone
    ReadError error = ReadError::kNone;
};

// Decodes a catalogue; never looks past the given bytes. Bytes after the last blessing are
// ignored.
ReadResult ReadCatalogue(std::string_view bytes);
// Reads at most one byte more than kMaxFileSize from `path`.
ReadResult ReadCatalogueFile(const std::string& path);

}  // namespace blessing
