#pragma once
// The project's one GBK converter (code page 936, with 0x80 as the euro sign). The Qt programs
// wrap it for QString (platform/gbk_text.h), so every part agrees on every byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace net {

// Converts UTF-8 text to GBK bytes; each character GBK cannot hold, and each invalid or cut-off
// UTF-8 sequence, becomes one '?', so every character gives exactly one GBK character.
std::string Utf8ToGbk(std::string_view utf8);
// Converts GBK bytes to UTF-8; each invalid or cut-off sequence becomes U+FFFD and decoding
// goes on at the next byte.
std::string GbkToUtf8(std::string_view gbk);
// The longest prefix of gbk of at most maxBytes bytes that does not split a double-byte
// character.
std::string CutGbk(std::string_view gbk, std::size_t maxBytes);

}  // namespace net
