#pragma once
// The four pictures of the notice dialog, drawn by us: 1 information, 2 question,
// 3 warning, 4 error. Any other kind has no picture.
#include <QPixmap>

enum NoticeIconKind {
    kNoticeNoIcon = 0,
    kNoticeInformation = 1,
    kNoticeQuestion = 2,
    kNoticeWarning = 3,
    kNoticeError = 4
};

// A square picture of `size` logical pixels (sharp at the given device pixel ratio); a null
// pixmap for kind 0 or an unknown kind.
QPixmap NoticeIconPixmap(int kind, int size, qreal devicePixelRatio = 1.0);
