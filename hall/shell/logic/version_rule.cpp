#include "hall/shell/logic/version_rule.h"

#include <cctype>
#include <charconv>

namespace {

constexpr qsizetype kVersionFileBytes = 64;

// a.b packed as the version check packs them: a in the high 16 bits, b in the low 16.
uint32_t MajorMinor(const ProductVersion& v) {
    return (static_cast<uint32_t>(v.a) << 16) | (static_cast<uint32_t>(v.b) & 0xFFFFu);
}

}  // namespace

bool HallNeedsUpdate(const ProductVersion& file, const ProductVersion& own) {
    if (file.a == 0 && file.b == 0) return false;
    return MajorMinor(file) != MajorMinor(own);
}

std::optional<ProductVersion> ParseVersionLine(QByteArrayView first64) {
    QByteArrayView text = first64.first(std::min(first64.size(), kVersionFileBytes));
    // The text ends at the first NUL, as a C string would.
    if (qsizetype nul = text.indexOf('\0'); nul >= 0) text = text.first(nul);
    const char* p = text.data();
    const char* end = p + text.size();
    int values[4];
    for (int i = 0; i < 4; ++i) {
        while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
        if (p != end && *p == '+') ++p;  // from_chars takes '-' but not '+'
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc()) return std::nullopt;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
    }
    return ProductVersion{values[0], values[1], values[2], values[3]};
}
