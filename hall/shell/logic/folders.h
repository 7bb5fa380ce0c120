#pragma once
// The two folders the hall's files are found in. In normal use they are the same (the
// launcher makes the installation folder current), but code keeps them apart.
#include <QString>

// The folder of the running program, ending in "/".
QString ProgramFolder();
// The process's current folder, without a trailing "/".
QString CurrentFolder();
