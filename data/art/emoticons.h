#pragma once
// Chat emoticons: three pages of 54 small animated faces. Page 'a' is for everybody, 'b' and
// 'c' for members (the pages' styling says which).
#include <QList>

#include "data/art/gif_writer.h"

namespace art {

inline constexpr int kEmoticonsPerPage = 54;
inline constexpr int kEmoticonSize = 24;

// Frames of emoticon `number` (0 to 53) of `page` ('a', 'b' or 'c'), transparent around.
QList<GifFrame> DrawEmoticon(char page, int number);

}  // namespace art
