#pragma once
// The hall's dialog colours: background RGB(239,248,255) with black text, for its dialogs and
// message boxes.
class QWidget;

namespace hall {

void ApplyDialogColours(QWidget* dialog);

}  // namespace hall
