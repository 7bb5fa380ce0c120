#pragma once
// Product versions of program files. Each program of ours carries a marker
//   NUL "TSLR-PRODUCT-VERSION:" a "," b "," c "," d NUL
// put there by the build (see version_marker_embed.h); the reader finds it in any file.
#include <QByteArrayView>
#include <QString>
#include <optional>

struct ProductVersion {
    int a = 0, b = 0, c = 0, d = 0;
    friend bool operator==(const ProductVersion&, const ProductVersion&) = default;
};

inline constexpr char kVersionMarkerPrefix[] = "TSLR-PRODUCT-VERSION:";

// Reads the text form "a,b,c,d" as "%d,%d,%d,%d" would: blanks and a sign may come before each
// number, and whatever follows the fourth number is ignored. nullopt unless all four are there.
std::optional<ProductVersion> ParseVersionText(QByteArrayView text);
// The version marked in `file`; nullopt when the file cannot be read or holds no valid marker.
std::optional<ProductVersion> ReadProductVersion(const QString& file);
// The first valid marker in `bytes`.
std::optional<ProductVersion> FindProductVersion(QByteArrayView bytes);
// The version this program was built with.
ProductVersion OwnProductVersion();
