#pragma once
// A layout's fields as the messages number them: int1.., text1.. counted from 1, and decimal
// numbers carried in texts. Shared by the files that give the messages their named fields.
#include <charconv>
#include <cstdint>
#include <string>

namespace net::fields {

template <class L>
int32_t& I(L& layout, int n) {
    return layout.ints[n - 1];
}
template <class L>
int32_t I(const L& layout, int n) {
    return layout.ints[n - 1];
}
template <class L>
std::string& S(L& layout, int n) {
    return layout.texts[n - 1];
}
template <class L>
const std::string& S(const L& layout, int n) {
    return layout.texts[n - 1];
}

// A decimal number written in a text field; 0 when the text is not one.
inline int32_t ParseNumber(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace net::fields
