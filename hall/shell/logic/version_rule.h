#pragma once
// The hall's own-version check against the version file "/config/VersionGH.txt".
#include <QByteArrayView>
#include <optional>

#include "platform/version_marker.h"

// True when the file's a.b is not 0.0 and differs from the own major.minor (c and d are not
// compared).
bool HallNeedsUpdate(const ProductVersion& file, const ProductVersion& own);

// Reads "a,b,c,d" from the first 64 bytes of the version file (blanks before a number are
// allowed, as are trailing bytes after d). nullopt unless all four numbers are there.
std::optional<ProductVersion> ParseVersionLine(QByteArrayView first64);
