/*
 * Resolves one requested name to a regular file inside an asset folder. FindAssetFile first
 * screens the name with SafeSegment. It then tries the name as given, then as GBK converted to
 * UTF-8, then through a case-insensitive scan of the folder. Each candidate must pass Inside,
 * which resolves links and checks where the file really lies. ContentTypeFor maps the found file's
 * extension to a content type.
 */
#include "centre/web/static_files.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "net/gbk.h"

namespace centre {
namespace {

bool SafeSegment(std::string_view name) {
    // The three-character view includes the NUL byte, which a plain string literal would stop at.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The candidate when it is a regular file whose real location, symbolic links followed, is
// still inside the folder: a link inside the assets must not hand out files from elsewhere.
std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                            const std::filesystem::path& candidate) {
    std::error_code ec;
    // is_regular_file follows links, so a link to a regular file passes here and is judged by its
    // target below.
    if (!std::filesystem::is_regular_file(candidate, ec)) return std::nullopt;
    const auto realFolder = std::filesystem::canonical(folder, ec);
    if (ec) return std::nullopt;
    const auto realFile = std::filesystem::canonical(candidate, ec);
    if (ec) return std::nullopt;
    const auto relative = realFile.lexically_relative(realFolder);
    // lexically_relative gives an empty path when the two paths share no root, and a path starting
    // with ".." when the file lies outside the folder; both are refused. The canonical path is
    // returned, not the candidate.
    if (relative.empty() || relative.begin()->string() == ".." || relative.is_absolute())
        return std::nullopt;
    return realFile;
}

}  // namespace

std::optional<std::filesystem::path> FindAssetFile(const std::filesystem::path& folder,
                                                   std::string_view name) {
    if (!SafeSegment(name)) return std::nullopt;
    if (auto found = Inside(folder, folder / std::string(name))) return found;
    const std::string utf8 = net::GbkToUtf8(name);
    // The converted name is tried only when conversion changed it, and it must pass the same
    // segment checks.
    if (utf8 != name && SafeSegment(utf8)) {
        if (auto found = Inside(folder, folder / utf8)) return found;
    }
    const std::string wanted = Lower(name);
    std::error_code ec;
    // The error-code constructor leaves the iterator at end on failure, so an unreadable folder
    // ends the search. Iteration order is unspecified, so when two names differ only in case
    // either one may be returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string candidate = entry.path().filename().string();
        if (Lower(candidate) == wanted || Lower(candidate) == Lower(utf8)) {
            if (auto found = Inside(folder, entry.path())) return found;
        }
    }
    return std::nullopt;
}

const char* ContentTypeFor(const std::filesystem::path& file) {
    // The extension is lower-cased, so "LOGO.GIF" gives image/gif. An unknown or missing extension
    // gives application/octet-stream.
    const std::string ext = Lower(file.extension().string());
    if (ext == ".gif") return "image/gif";
    if (ext == ".bmp") return "image/bmp";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".txt" || ext == ".ini") return "text/plain";
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace centre
