#pragma once
// The hall's window title, and the title its dialogs show while an exchange runs.
#include <QString>

namespace hall {

inline QString HallTitle() { return QStringLiteral("Morvala游戏中心"); }

// "<title> - <what>", e.g. the login dialog's "… - 登录中...".
inline QString HallTitleBusy(const QString& what) {
    return HallTitle() + QStringLiteral(" - ") + what;
}

}  // namespace hall
