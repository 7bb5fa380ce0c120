#pragma once
// The login dialog's own skin: a picture drawn with QPainter and the rounded window shape.
#include <QBitmap>
#include <QPixmap>
#include <QSize>

namespace hall::login {

// Paints the dialog's background picture at `size`: title band, tiles, form panel.
QPixmap PaintLoginBackground(QSize size);
// The window's shape: a rectangle with rounded corners.
QBitmap RoundedWindowMask(QSize size, int radius);

}  // namespace hall::login
