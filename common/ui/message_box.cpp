/*
 * Shows modal Qt message boxes with Chinese button captions and a caller-chosen background. Each
 * function builds a QMessageBox on the stack, paints it with ApplyBackground, renames its standard
 * buttons and runs exec, which blocks until the box is closed.
 */
#include "common/ui/message_box.h"

#include <QMessageBox>
#include <QPalette>
#include <QPushButton>

namespace common {
namespace {

// None, and any value not listed, maps to NoIcon.
QMessageBox::Icon ToQt(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information:
            return QMessageBox::Information;
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::Error:
            return QMessageBox::Critical;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void ApplyBackground(QWidget* dialog, const QColor& background) {
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, background);
    // Black text keeps the message readable on the chosen background.
    palette.setColor(QPalette::WindowText, Qt::black);
    dialog->setPalette(palette);
    // Without auto-fill the Window colour would not be painted behind the widget.
    dialog->setAutoFillBackground(true);
}

void ShowMessageBox(QWidget* parent, const QString& title, const QString& text, BoxIcon icon,
                    const QColor& background) {
    QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, parent);
    ApplyBackground(&box, background);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text,
              const QColor& background) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    ApplyBackground(&box, background);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    // Any result other than Yes counts as no.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace common
