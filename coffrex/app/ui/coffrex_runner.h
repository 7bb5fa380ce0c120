#pragma once
// The service centre's run: one instance per user, the connection, the main dialog.
#include <QString>

namespace coffrex {

// Returns the program's exit code once the dialog has closed (or start-up has ended).
int RunServiceCentre(const QString& fieldsLine, const QString& webBase);

}  // namespace coffrex
