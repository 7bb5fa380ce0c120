#pragma once
// What the notice dialog does with its texts and its link.
#include <QString>

// The link is opened when the dialog ends with OK and the link is neither empty nor "NULL".
bool ShouldOpenNoticeLink(bool accepted, const QString& link);
// The text as shown: Windows line breaks ("\r\n", "\n\r") become one line break each.
QString NoticeDisplayText(const QString& text);
