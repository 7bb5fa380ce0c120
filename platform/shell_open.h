#pragma once
// Stand-in for the shell's "open" verb: web addresses go to the desktop's browser (QtGui);
// programs are started by program_start.h, included here for the windows that do both.
#include <QString>

#include "platform/program_start.h"

// Opens a web address in the user's browser; false when no handler took it.
bool ShellOpenUrl(const QString& url);
