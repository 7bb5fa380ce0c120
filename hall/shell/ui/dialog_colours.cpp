/*
 * Paints a dialog with the hall's shared background through the common helper.
 */
#include "hall/shell/ui/dialog_colours.h"

#include "common/ui/message_box.h"

namespace hall {

void ApplyDialogColours(QWidget* dialog) { common::ApplyBackground(dialog, kDialogBackground); }

}  // namespace hall
