#pragma once
// Names in a folder of dice game records ("<user>/<game number>/<game id>.dice"): the numbers
// they stand for, read strictly, so that a name is either exactly one record's or nothing
// (no signs, blanks, leading zeros, dots or separators can slip through).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dice_record {

// Decimal digits only, no leading zero, at most maxDigits; nullopt otherwise.
std::optional<uint64_t> NameNumber(std::string_view name, size_t maxDigits);
// A user's or a game's folder name: 1 .. 999999999.
std::optional<int32_t> FolderNumber(std::string_view name);
// "<game id>.dice" -> the game id.
std::optional<uint64_t> RecordFileId(std::string_view fileName);
// The file name of a game id.
std::string RecordFileName(uint64_t gameId);

}  // namespace dice_record
