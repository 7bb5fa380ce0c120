#pragma once
// Which game record this program was installed for, found in the hall's game list: the record
// whose program path, taken from the hall folder, is this program's own file. The hall starts
// games in its own folder, so the list is looked for in the current folder first and then in
// the folders above the program.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace demo_game {

// The game record's window text ("text I") for the program at ownPath; the program's file name
// when no list names it.
QString GameText(const QString& ownPath, const QStringList& hallFolderCandidates);

// The folders to look in: currentFolder, then each folder above ownPath.
QStringList HallFolderCandidates(const QString& ownPath, const QString& currentFolder);

// "<text> - <name> (<user number>)": the title the hall looks for to hide the game window.
QString WindowTitle(const QString& gameText, const QString& name, int32_t userNumber);

}  // namespace demo_game
