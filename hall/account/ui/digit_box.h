#pragma once
// A line edit that takes only the digits 0 to 9, up to `maxLength` of them.
#include <QLineEdit>

namespace hall::account {

QLineEdit* MakeDigitBox(int maxLength, QWidget* parent);

}  // namespace hall::account
