/*
 * Builds the tree's picture file paths by plain string joining. Both folders must end with a
 * separator, since none is added.
 */
#include "hall/lobby/logic/tree_pictures.h"

namespace hall::lobby {

QString FixedTreePicturePath(const QString& programFolder, int index) {
    return programFolder + QStringLiteral("TreeItemBmp/%1.bmp").arg(index);
}

QString GameTreePicturePath(const QString& folder, const QString& programPath) {
    // Without a backslash, lastIndexOf gives -1, so the whole path is the file name and the folder
    // part is empty.
    const int slash = programPath.lastIndexOf(QLatin1Char('\\'));
    const QString file = programPath.mid(slash + 1);
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? file : file.left(dot);
    QString dir = programPath.left(slash + 1);
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (dir.startsWith(QLatin1Char('/'))) dir.remove(0, 1);
    return folder + dir + QStringLiteral("t") + name + QStringLiteral(".bmp");
}

}  // namespace hall::lobby
