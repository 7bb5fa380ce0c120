// Reads arbitrary bytes as a game-list file, as the hall does with what it downloaded. Whatever
// is accepted must write back to a list that reads again to the same records, and a refusal
// must name its reason.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/gamelist_format.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const gamelist::ReadResult result = gamelist::ReadGameListDetailed(bytes);
    Require(result.list.has_value() == (result.error == gamelist::ReadError::kNone));
    if (!result.list) return 0;
    const gamelist::GameList& list = *result.list;
    Require(list.categories.size() <= gamelist::kMaxCategories);
    // Texts were read up to their NUL or their width, so writing them back cannot cut them
    // further (invalid GBK became U+FFFD, which writes as '?': compare the second round).
    const std::string written = gamelist::WriteGameList(list);
    Require(written.size() <= bytes.size());
    const auto again = gamelist::ReadGameList(written);
    Require(again.has_value());
    Require(gamelist::ReadGameList(gamelist::WriteGameList(*again)) == again);
    return 0;
}
