#pragma once
// Password hashing with libsodium's crypto_pwhash_str (Argon2id). The cost is chosen when a
// hash is made and stored inside it, so verification works for hashes of either cost.
#include <string>
#include <string_view>

#include "centre/config/centre_config.h"

namespace centre {

// Throws std::runtime_error if libsodium cannot start or runs out of memory.
std::string HashPassword(std::string_view password, PasswordCost cost);
bool VerifyPassword(std::string_view password, const std::string& hash);

}  // namespace centre
