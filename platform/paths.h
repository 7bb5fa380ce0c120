#pragma once
// Windows-style paths from configuration and the wire become local paths here, in one place.
#include <QString>

// Turns every backslash into "/" ("TabBack\r0.bmp" -> "TabBack/r0.bmp").
QString LocalPath(const QString& windowsStylePath);
