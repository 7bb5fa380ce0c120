#pragma once
// Percent-encoding for the centre's web addresses: every byte that is a double quote, one of
// <>%\^[]`+$,@:;/!#?=&, below 33 or above 122 (every byte of a Chinese character) becomes
// "%" and two upper-case hexadecimal digits; every other byte stays as it is.
#include <QString>
#include <string_view>

namespace coffrex {

// `bytes` are the GBK bytes of the text (the centre's pages read GBK).
QString UrlEncode(std::string_view bytes);

}  // namespace coffrex
