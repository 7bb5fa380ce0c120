#pragma once

#include "hall/shell/logic/message_icon.h"

namespace hall::login {

using hall::MessageIcon;

}  // namespace hall::login
