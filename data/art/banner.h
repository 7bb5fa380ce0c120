#pragma once
// The login dialog's animated banner with the product name.
#include <QList>

#include "data/art/gif_writer.h"

namespace art {

inline constexpr int kBannerWidth = 380;
inline constexpr int kBannerHeight = 76;

// A light sweeps over the name while cards drift by; needs a QGuiApplication for the font.
QList<GifFrame> DrawBanner(const QString& productName);

}  // namespace art
