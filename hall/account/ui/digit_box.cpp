/*
 * The box's validator accepts only ASCII digits, or nothing, and maxLength caps how many; the
 * validator is parented to the box.
 */
#include "hall/account/ui/digit_box.h"

#include <QRegularExpressionValidator>

namespace hall::account {

QLineEdit* MakeDigitBox(int maxLength, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setMaxLength(maxLength);
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    return box;
}

}  // namespace hall::account
