#pragma once
// The records the player can show: every "<user>/<game number>/<game id>.dice" below its
// records folder (where the hall's download puts them), newest game first. Anything else in
// the folder is passed over; the walk is bounded, so a huge or looping folder cannot stall it.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace dice_replay {

inline constexpr size_t kMaxListedRecords = 2000;

struct RecordEntry {
    std::filesystem::path path;
    int32_t user = 0;
    int32_t gameNumber = 0;
    uint64_t gameId = 0;
};

// The records folder of a player installed at programFolder: programFolder/records.
std::filesystem::path RecordsFolderOf(const std::filesystem::path& programFolder);

// At most kMaxListedRecords entries, sorted by game id, newest (largest) first.
std::vector<RecordEntry> ListRecords(const std::filesystem::path& recordsFolder);

}  // namespace dice_replay
