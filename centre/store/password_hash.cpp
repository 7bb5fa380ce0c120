/*
 * Makes and checks Argon2id hash strings with libsodium, starting the library once on first use.
 */
#include "centre/store/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace centre {
namespace {

void EnsureSodium() {
    // sodium_init returns 1 when the library is already started, so any non-negative value is
    // success. The result is kept, so after a failed start every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium failed to initialise");
}

}  // namespace

std::string HashPassword(std::string_view password, PasswordCost cost) {
    EnsureSodium();
    // Interactive limits for real use; the minimal ones keep seeding and tests quick.
    const bool minimal = cost == PasswordCost::kMinimal;
    const unsigned long long ops =
        minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), ops, mem) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool VerifyPassword(std::string_view password, const std::string& hash) {
    EnsureSodium();
    // A hash that would not fit a buffer of crypto_pwhash_STRBYTES together with its terminator is
    // refused before libsodium reads it.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace centre
