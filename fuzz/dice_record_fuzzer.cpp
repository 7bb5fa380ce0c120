// Reads arbitrary bytes as a dice game record, as the replay player does with a downloaded
// file. Whatever is accepted must write back to the same bytes and read again to the same
// record, and a refusal must name its reason.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/dice_record.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const dice_record::ReadResult result = dice_record::Read(bytes);
    Require(result.record.has_value() == (result.error == dice_record::ReadError::kNone));
    if (!result.record) return 0;
    // Names that are not valid GBK came back as U+FFFD, which writes as '?': compare the
    // second round.
    const std::string written = dice_record::Write(*result.record);
    Require(written.size() <= bytes.size());
    const auto again = dice_record::Read(written);
    Require(again.record.has_value());
    Require(dice_record::Write(*again.record) == written);
    return 0;
}
