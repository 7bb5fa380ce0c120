#pragma once
// Accounts and machine locks in the centre's database.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "centre/store/account.h"
#include "centre/store/database.h"

namespace centre {

class AccountStore {
  public:
    explicit AccountStore(Database& db) : db_(db) {}

    // Name comparison ignores ASCII case.
    std::optional<Account> findByName(std::string_view name);
    std::optional<Account> findByNumber(int32_t number);
    bool nameTaken(std::string_view name);
    int64_t count();

    // Inserts a player account with the next free number (from 100000, never a staff number)
    // and returns it. account.number is ignored. Throws if the name is taken.
    int32_t createPlayer(const Account& account);
    // Inserts an account with the number it carries (staff and demo seeds).
    void insertWithNumber(const Account& account);

    std::vector<std::string> machineLock(int32_t number);
    // Replaces the account's lock; an empty list unlocks it.
    void setMachineLock(int32_t number, const std::vector<std::string>& addresses);

    std::optional<std::string> setting(std::string_view key);
    void setSetting(std::string_view key, std::string_view value);

  private:
    std::optional<Account> findWhere(std::string_view condition, auto&& binder);
    void insert(const Account& account);

    Database& db_;
};

}  // namespace centre
