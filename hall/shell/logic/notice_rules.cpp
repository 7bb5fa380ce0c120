/*
 * Decides whether a notice link opens and folds notice line breaks into "\n".
 */
#include "hall/shell/logic/notice_rules.h"

bool ShouldOpenNoticeLink(bool accepted, const QString& link) {
    const QString trimmed = link.trimmed();
    return accepted && !trimmed.isEmpty() && trimmed != u"NULL";
}

QString NoticeDisplayText(const QString& text) {
    QString shown = text;
    // Pairs are folded before lone "\r", so "a\r\nb" becomes "a\nb" rather than "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}
