#pragma once
// The hall's dialog colours: background RGB(239,248,255) with black text, for its dialogs and
// message boxes.
#include <QColor>

class QWidget;

namespace hall {

inline const QColor kDialogBackground{239, 248, 255};

void ApplyDialogColours(QWidget* dialog);

}  // namespace hall
