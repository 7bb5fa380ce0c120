#include "hall/shell/logic/version_rule.h"

#include <algorithm>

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
    return ParseVersionText(text);
}
