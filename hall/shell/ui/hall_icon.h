#pragma once
// The hall's icon, drawn in code: the windows' icon and the start-up window's picture.
#include <QIcon>

namespace hall {

QIcon HallIcon();

}  // namespace hall
