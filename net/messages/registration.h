#pragma once
// Registration of a new account: CheckNameRequest (88) -> CheckNameReply (89) and
// RegisterRequest (98) -> RegisterReply (99), with named fields.
#include <cstdint>
#include <optional>
#include <string>

#include "net/message_catalogue.h"

namespace net::registration {

// Is a user name still free? The reply's text is shown to the user unchanged.
struct CheckName {
    int32_t userNumber = 0;  // header: the application's current user number
    std::string name;        // GBK, trimmed
};
CheckNameRequest ToLayout(const CheckName& request);
CheckName FromLayout(const TwoTextBody& layout);

// Verdict of the name check (the hall shows only the text).
enum NameVerdict : int32_t { kNameTaken = 0, kNameFree = 1, kNameRefused = 2 };

struct NameAnswer {
    int32_t verdict = kNameTaken;
    std::string text;
};
CheckNameReply ToLayout(const NameAnswer& reply);
NameAnswer FromLayout(const TwoIntTextBody& layout);

// The referrer text sent when the user names none.
inline constexpr const char* kNoReferrer = "0";

struct Request {
    int32_t userNumber = 0;  // header: the application's current user number
    std::string name;        // GBK, trimmed
    uint8_t gender = 1;      // 1 male, 0 female
    uint8_t clientKind = 0;
    int32_t face = 1;
    std::string referrer = kNoReferrer;  // the referrer's user number as text
    std::string telephone;
    std::string email;
    std::string idCard;
    std::string password;  // GBK, as typed
};
RegisterRequest ToLayout(const Request& request);
Request FromLayout(const UserRecordBody& layout);

struct Reply {
    int32_t result = 0;      // 1..999 accepted, anything else refused
    int32_t userNumber = 0;  // the new account's number (accepted)
    std::string userNumberText;
    std::string link;  // offered with the text; "NULL" for none
    std::string text;
};
constexpr bool IsAccepted(int32_t result) { return result >= 1 && result <= 999; }
RegisterReply ToLayout(const Reply& reply);
Reply FromLayout(const ThreeTextIntBody& layout);

}  // namespace net::registration
