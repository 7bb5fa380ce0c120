#pragma once
// The service centre's look: its dialog background and its message boxes.
#include <QColor>
#include <QString>

class QWidget;
class QLineEdit;

namespace coffrex {

// Dialog background RGB(214,240,254).
inline QColor DialogBackground() { return QColor(0xD6, 0xF0, 0xFE); }
void ApplyCoffrexColours(QWidget* dialog);

// Boxes titled with the program's caption, in the dialog colours.
void ShowInfo(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const QString& text);
void ShowStop(QWidget* parent, const QString& text);
bool AskQuestion(QWidget* parent, const QString& text);

// A line edit that takes the digits 0 to 9 only.
void MakeDigitsOnly(QLineEdit* edit, int maxLength);

}  // namespace coffrex
