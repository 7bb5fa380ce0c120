/*
 * Gives the running program's folder, always ending in "/", and the process's current folder.
 */
#include "hall/shell/logic/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFolder() {
    QString folder;
    if (QCoreApplication::instance()) {
        folder = QCoreApplication::applicationDirPath();
    } else {
        // Without a Qt application object, the program's own path is read through /proc/self/exe,
        // and its folder is kept.
        folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        folder = QFileInfo(folder).absolutePath();
    }
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString CurrentFolder() { return QDir::currentPath(); }
