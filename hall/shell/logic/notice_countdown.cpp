/*
 * Counts notice seconds down to zero; negatives and kNone are clamped to zero, so no count-down
 * runs.
 */
#include "hall/shell/logic/notice_countdown.h"

NoticeCountdown::NoticeCountdown(int seconds) : remaining_(seconds > 0 ? seconds : 0) {}

QString NoticeCountdown::okText() const {
    if (!running()) return QStringLiteral("确定");
    return QStringLiteral("确定(%1)").arg(remaining_);
}

bool NoticeCountdown::tick() {
    if (!running()) return false;
    --remaining_;
    return remaining_ == 0;
}
