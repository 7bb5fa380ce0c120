#pragma once
// Finding a requested file inside one folder of the assets, safely.
#include <filesystem>
#include <optional>
#include <string_view>

namespace centre {

// The regular file named `name` (one decoded path segment) directly inside folder, or nullopt;
// a symbolic link counts only when what it points at lies inside the folder too.
// Refuses names with a slash, backslash or NUL and the names "." and "..". A name not found
// as given is tried as GBK bytes converted to UTF-8 (the hall's names come from GBK files),
// then without regard to ASCII case (the hall's file names come from a Windows world).
std::optional<std::filesystem::path> FindAssetFile(const std::filesystem::path& folder,
                                                   std::string_view name);

// A content type by file extension.
const char* ContentTypeFor(const std::filesystem::path& file);

}  // namespace centre
