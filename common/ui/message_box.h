#pragma once
// Plain message boxes with Chinese buttons, in the colours of the program that shows them.
#include <QColor>
#include <QString>

class QWidget;

namespace common {

enum class BoxIcon { None, Information, Warning, Error };

// Paints a dialog (or message box) with `background` and black text.
void ApplyBackground(QWidget* dialog, const QColor& background);

// Shows `text` with an OK button ("确定") and waits until it is closed.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& text, BoxIcon icon,
                    const QColor& background);

// Asks a yes/no question ("是" / "否"); true on yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text, const QColor& background);

}  // namespace common
