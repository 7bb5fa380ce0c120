/*
 * Encodes and decodes the blessing catalogue as two runs of fixed-width records, each run behind a
 * one-byte count. WriteCatalogue refuses catalogues whose counts the reader would reject, then
 * emits the groups and the blessings, turning each UTF-8 text into zero-padded GBK. ReadCatalogue
 * checks the total size, the group limit and that every announced record lies inside the bytes
 * before it reads any record, so record reads need no further bounds checks. ReadCatalogueFile
 * reads one byte past kMaxFileSize so that a longer file reaches ReadCatalogue's size check.
 */
#include "formats/blessing_catalogue.h"

#include <fstream>
#include <stdexcept>

#include "net/gbk.h"

namespace blessing {
namespace {

// Cutting to width - 1 bytes leaves room for at least one NUL, and the padding makes the field
// exactly width bytes: a 6-byte GBK name in a 20-byte field is followed by 14 zero bytes.
void PutText(std::string& out, std::string_view utf8, std::size_t width) {
    const std::string gbk = net::CutGbk(net::Utf8ToGbk(utf8), width - 1);
    out += gbk;
    out.append(width - gbk.size(), '\0');
}

// The text up to its NUL, or the whole field when it has none.
std::string GetText(std::string_view field) {
    // With no NUL, find gives npos and substr(0, npos) takes the whole field.
    const std::size_t end = field.find('\0');
    return net::GbkToUtf8(field.substr(0, end));
}

// Going through uint8_t makes bytes 0x80..0xFF read as 128..255 rather than as negative chars.
std::uint8_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

}  // namespace

// Linear search; if two blessings share a number, the first one is returned.
const Blessing* Catalogue::find(int number) const {
    for (const Blessing& b : blessings)
        if (b.number == number) return &b;
    return nullptr;
}

std::string WriteCatalogue(const Catalogue& catalogue) {
    // Both limits are checked before anything is written: the counts are single bytes, and more
    // than 100 groups would be refused by ReadCatalogue as kTooManyGroups.
    if (catalogue.groups.size() > kMaxGroups)
        throw std::length_error("a blessing catalogue holds at most 100 groups");
    if (catalogue.blessings.size() > kMaxBlessings)
        throw std::length_error("a blessing catalogue holds at most 255 blessings");
    std::string out;
    // Two count bytes plus the fixed records: 3 groups and 10 blessings give 2 + 63 + 2220 = 2285
    // bytes.
    out.reserve(2 + catalogue.groups.size() * kGroupRecordSize +
                catalogue.blessings.size() * kBlessingRecordSize);
    out.push_back(static_cast<char>(catalogue.groups.size()));
    for (const Group& g : catalogue.groups) {
        out.push_back(static_cast<char>(g.number));
        PutText(out, g.name, kGroupNameWidth);
    }
    out.push_back(static_cast<char>(catalogue.blessings.size()));
    for (const Blessing& b : catalogue.blessings) {
        out.push_back(static_cast<char>(b.number));
        out.push_back(static_cast<char>(b.group));
        PutText(out, b.title, kTitleWidth);
        PutText(out, b.text, kTextWidth);
    }
    return out;
}

ReadResult ReadCatalogue(std::string_view bytes) {
    ReadResult result;
    // The size check comes first, which also bounds every offset computed below.
    if (bytes.size() > kMaxFileSize) {
        result.error = ReadError::kOversized;
        return result;
    }
    if (bytes.empty()) {
        result.error = ReadError::kTruncated;
        return result;
    }
    const std::size_t groups = Byte(bytes, 0);
    if (groups > kMaxGroups) {
        result.error = ReadError::kTooManyGroups;
        return result;
    }
    // Every size is checked before a record is read: the counts come from the file.
    const std::size_t blessingCountAt = 1 + groups * kGroupRecordSize;
    if (bytes.size() < blessingCountAt + 1) {
        result.error = ReadError::kTruncated;
        return result;
    }
    const std::size_t blessings = Byte(bytes, blessingCountAt);
    const std::size_t firstBlessing = blessingCountAt + 1;
    // The counts are at most 100 and 255, so this product cannot overflow.
    if (bytes.size() < firstBlessing + blessings * kBlessingRecordSize) {
        result.error = ReadError::kTruncated;
        return result;
    }
    Catalogue catalogue;
    catalogue.groups.reserve(groups);
    for (std::size_t i = 0; i < groups; ++i) {
        // Group i starts at 1 + i * 21: number at byte 0, name in bytes 1..20.
        const std::string_view record = bytes.substr(1 + i * kGroupRecordSize, kGroupRecordSize);
        catalogue.groups.push_back({Byte(record, 0), GetText(record.substr(1, kGroupNameWidth))});
    }
    catalogue.blessings.reserve(blessings);
    for (std::size_t j = 0; j < blessings; ++j) {
        const std::string_view record =
            bytes.substr(firstBlessing + j * kBlessingRecordSize, kBlessingRecordSize);
        // Number at byte 0, group at byte 1, title in bytes 2..21, text in bytes 22..221.
        catalogue.blessings.push_back({Byte(record, 0), Byte(record, 1),
                                       GetText(record.substr(2, kTitleWidth)),
                                       GetText(record.substr(2 + kTitleWidth, kTextWidth))});
    }
    result.catalogue = std::move(catalogue);
    return result;
}

ReadResult ReadCatalogueFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, ReadError::kUnreadable};
    // On a short file, read stops at end of file and sets failbit, which is expected; only bad()
    // counts as a read error, and gcount gives the real length.
    std::string bytes(kMaxFileSize + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return {std::nullopt, ReadError::kUnreadable};
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadCatalogue(bytes);
}

}  // namespace blessing
