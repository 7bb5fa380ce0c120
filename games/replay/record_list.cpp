#include "games/replay/record_list.h"

#include <algorithm>
#include <optional>

#include "formats/dice_record.h"
#include "formats/record_names.h"

namespace dice_replay {
namespace fs = std::filesystem;

namespace {

// Entries looked at per folder level before giving up on the rest of that folder.
constexpr size_t kMaxEntriesPerFolder = 10000;

// Visits the sub-folders (real folders, not links) of `folder` whose names are numbers.
template <class Visit>
void ForEachNumberedFolder(const fs::path& folder, Visit visit) {
    // An error opening or advancing ends the walk silently, so an unreadable folder adds nothing.
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (size_t seen = 0; !ec && it != end && seen < kMaxEntriesPerFolder;
         it.increment(ec), ++seen) {
        std::error_code typeError;
        // is_directory follows links, so the separate link check keeps linked folders out.
        if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
        if (const auto number = dice_record::FolderNumber(it->path().filename().string()))
            visit(it->path(), *number);
    }
}

}  // namespace

fs::path RecordsFolderOf(const fs::path& programFolder) { return programFolder / "records"; }

std::vector<RecordEntry> ListRecords(const fs::path& recordsFolder) {
    std::vector<RecordEntry> entries;
    ForEachNumberedFolder(recordsFolder, [&](const fs::path& userFolder, int32_t user) {
        ForEachNumberedFolder(userFolder, [&](const fs::path& gameFolder, int32_t game) {
            std::error_code ec;
            fs::directory_iterator it(gameFolder, ec), end;
            // `seen` counts every entry, skipped ones included, so a folder full of other files
            // also stops at the limit.
            for (size_t seen = 0; !ec && it != end && seen < kMaxEntriesPerFolder;
                 it.increment(ec), ++seen) {
                std::error_code typeError;
                if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
                const auto id = dice_record::RecordFileId(it->path().filename().string());
                if (!id) continue;
                // The limit ends only this folder's loop; later folders break at their first valid
                // record, so the total stays at kMaxListedRecords.
                if (entries.size() == kMaxListedRecords) break;
                entries.push_back({it->path(), user, game, *id});
            }
        });
    });
    // Larger game ids come first and equal ids go by path, e.g. ids 7 and 9 list 9 first.
    std::sort(entries.begin(), entries.end(), [](const RecordEntry& a, const RecordEntry& b) {
        return a.gameId != b.gameId ? a.gameId > b.gameId : a.path < b.path;
    });
    return entries;
}

}  // namespace dice_replay
