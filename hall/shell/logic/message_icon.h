#pragma once

namespace hall {

// The icon of a message box the controllers ask their view to show.
enum class MessageIcon { None, Information, Warning, Error };

}  // namespace hall
