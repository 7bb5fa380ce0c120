#include "hall/shell/ui/dialog_colours.h"

#include <QPalette>
#include <QWidget>

namespace hall {

void ApplyDialogColours(QWidget* dialog) {
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(239, 248, 255));
    palette.setColor(QPalette::WindowText, Qt::black);
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

}  // namespace hall
