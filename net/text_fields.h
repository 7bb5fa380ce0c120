#pragma once
// Small rules by which several values share one wire text ("a#b#c") or a number travels as
// decimal text. Texts are GBK bytes; '#' (0x23) is never the second byte of a GBK character,
// so splitting bytes at '#' never cuts a character.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace net {

// Splits at the last `sep`: {before, after}. Without `sep` the whole text is the part after.
std::pair<std::string, std::string> SplitAtLast(std::string_view text, char sep);

// The usual text-to-integer rule: blanks, an optional sign, then leading digits (saturating);
// 0 when there are none.
int32_t LeadingInt(std::string_view text);

}  // namespace net
