/*
 * Gives the centre's dialogs and message boxes one caption and one background by passing kTitle
 * and DialogBackground to the common helpers. MakeDigitsOnly fits a digits-only validator.
 */
#include "coffrex/app/ui/coffrex_style.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/ui/message_box.h"

namespace coffrex {
namespace {

const QString kTitle = QStringLiteral("服务");

}  // namespace

void ApplyCoffrexColours(QWidget* dialog) { common::ApplyBackground(dialog, DialogBackground()); }

void ShowInfo(QWidget* parent, const QString& text) {
    common::ShowMessageBox(parent, kTitle, text, common::BoxIcon::Information, DialogBackground());
}

void ShowWarning(QWidget* parent, const QString& text) {
    common::ShowMessageBox(parent, kTitle, text, common::BoxIcon::Warning, DialogBackground());
}

void ShowStop(QWidget* parent, const QString& text) {
    common::ShowMessageBox(parent, kTitle, text, common::BoxIcon::Error, DialogBackground());
}

bool AskQuestion(QWidget* parent, const QString& text) {
    return common::AskYesNo(parent, kTitle, text, DialogBackground());
}

void MakeDigitsOnly(QLineEdit* edit, int maxLength) {
    // "[0-9]*" accepts empty text, so a validated edit can still be left blank.
    static const QRegularExpression kDigits(QStringLiteral("[0-9]*"));
    // The validator is parented to the edit, so it is deleted along with it.
    edit->setValidator(new QRegularExpressionValidator(kDigits, edit));
    // A maxLength of zero or less leaves the edit's own limit unchanged.
    if (maxLength > 0) edit->setMaxLength(maxLength);
}

}  // namespace coffrex
