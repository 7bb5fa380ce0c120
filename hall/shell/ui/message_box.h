#pragma once
// The hall's plain message boxes: one look and Chinese buttons everywhere.

#include <QString>

#include "hall/shell/logic/message_icon.h"

class QWidget;

namespace hall {

// Shows `text` with an OK button ("确定") and waits until it is closed.
void ShowMessageBox(QWidget* parent, const QString& title, const QString& text, MessageIcon icon);

// Asks a yes/no question ("是" / "否"); true on yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);

}  // namespace hall
