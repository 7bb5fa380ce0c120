/*
 * Wraps the common message boxes so every hall box uses the hall dialog background. The hall's
 * MessageIcon is translated into the common icon type first.
 */
#include "hall/shell/ui/message_box.h"

#include "common/ui/message_box.h"
#include "hall/shell/ui/dialog_colours.h"

namespace hall {
namespace {

// None, and any value outside the enum, falls through to the common None icon.
common::BoxIcon ToBoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return common::BoxIcon::Information;
        case MessageIcon::Warning:
            return common::BoxIcon::Warning;
        case MessageIcon::Error:
            return common::BoxIcon::Error;
        case MessageIcon::None:
            break;
    }
    return common::BoxIcon::None;
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text, MessageIcon icon) {
    common::ShowMessageBox(parent, title, text, ToBoxIcon(icon), kDialogBackground);
}

// The common helper's answer is returned unchanged; true means yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    return common::AskYesNo(parent, title, text, kDialogBackground);
}

}  // namespace hall
