#pragma once
// Where the tree's pictures come from.
//
// Pictures 0 to 4 are TreeItemBmp/0.bmp .. 4.bmp in the program folder. A game's own picture
// lies beside its program: for the program path "\games\checkers\checkers.exe" it is
// "games/checkers/tcheckers.bmp" under the folder the program path is relative to, that is
// "t" + the file name between the last '\' and the last '.' (the whole file name when it has
// no '.') + ".bmp", in the program's own folder. Names keep their letter case.
#include <QString>

namespace hall::lobby {

inline constexpr int kFixedTreePictures = 5;

QString FixedTreePicturePath(const QString& programFolder, int index);
// The game's own picture for `programPath` (backslashes, leading '\'), under `folder`.
QString GameTreePicturePath(const QString& folder, const QString& programPath);

}  // namespace hall::lobby
