// Reads arbitrary bytes as a blessing catalogue, as the hall does with what it downloaded.
// Whatever is accepted must write back to a catalogue that reads again to the same records,
// and a refusal must name its reason.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/blessing_catalogue.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const blessing::ReadResult result = blessing::ReadCatalogue(bytes);
    Require(result.catalogue.has_value() == (result.error == blessing::ReadError::kNone));
    if (!result.catalogue) return 0;
    Require(result.catalogue->groups.size() <= blessing::kMaxGroups);
    // Invalid GBK became U+FFFD, which writes as '?', and an unterminated field loses its last
    // byte to the NUL: compare the second round trip with the first.
    const std::string written = blessing::WriteCatalogue(*result.catalogue);
    Require(written.size() <= bytes.size());
    const auto again = blessing::ReadCatalogue(written).catalogue;
    Require(again.has_value());
    Require(blessing::ReadCatalogue(blessing::WriteCatalogue(*again)).catalogue == again);
    return 0;
}
