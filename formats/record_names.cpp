/*
 * Reads folder and file names as numbers strictly: NameNumber accepts plain decimal digits only,
 * and the folder and file helpers build on it with their own digit limits, a ban on zero and the
 * record suffix.
 */
#include "formats/record_names.h"

#include "formats/dice_record.h"

namespace dice_record {

std::optional<uint64_t> NameNumber(std::string_view name, size_t maxDigits) {
    if (name.empty() || name.size() > maxDigits) return std::nullopt;
    // A lone "0" passes, but "00" or "007" are refused, so each number has exactly one spelling.
    if (name.size() > 1 && name[0] == '0') return std::nullopt;
    uint64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

std::optional<int32_t> FolderNumber(std::string_view name) {
    const auto number = NameNumber(name, 9);
    // Nine digits keep the value at most 999999999, which fits int32_t; zero is refused as a
    // folder number.
    if (!number || *number == 0) return std::nullopt;
    return static_cast<int32_t>(*number);
}

std::optional<uint64_t> RecordFileId(std::string_view fileName) {
    if (!fileName.ends_with(kFileSuffix)) return std::nullopt;
    // 19 digits always fit 64 bits.
    return NameNumber(fileName.substr(0, fileName.size() - kFileSuffix.size()), 19);
}

std::string RecordFileName(uint64_t gameId) {
    return std::to_string(gameId) + std::string(kFileSuffix);
}

}  // namespace dice_record
