#pragma once
// GBK <-> UTF-8 conversion for the Qt-free parts (net users, the stand-in centre, data tools).
// The Qt programs convert with their own helper at the widget/logic boundary.
#include <string>
#include <string_view>

namespace net {

// Converts UTF-8 text to GBK bytes; characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);
// Converts GBK bytes to UTF-8; invalid sequences become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace net
