#pragma once
// The hall's login exchange: LoginRequest (86) -> LoginReply (87), with named fields. The hall
// and the centre build and read these, never the layout's t1..t10 or b2 directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/message_catalogue.h"

namespace net::login {

// Result byte of the login reply (and of the game-server login reply). Any value other than
// the two accepting ones is a refusal whose text the reply carries.
enum Result : uint8_t {
    kMalformed = 0,  // nothing usable was sent
    kAccepted = 1,
    kBadCredentials = 2,       // unknown account or wrong password (one text for both)
    kOtherMachine = 3,         // the account is locked to other adapter addresses
    kAcceptedWithNotice = 11,  // accepted; the notice is shown first
};
constexpr bool IsAccepted(int result) {
    return result == kAccepted || result == kAcceptedWithNotice;
}

struct Request {
    int32_t userNumber = 0;  // header: the application's current user number
    uint8_t clientKind = 0;
    std::string accountName;  // GBK, trimmed
    std::string password;     // GBK, as typed
    bool lockToMachine = false;
    // One per adapter: twelve upper-case hexadecimal digits and a line feed; empty when none.
    std::vector<std::string> machineAddresses;
};
LoginRequest ToLayout(const Request& request);
Request FromLayout(const HallAuthBody& layout);

// Where the service centre's server is: "host#port" on the wire.
struct ServiceAddress {
    std::string host;
    std::string port;  // as sent; the service-centre command line takes it as text
};

// The account's contact details: "referrer#e-mail#telephone" on the wire. The e-mail may not
// hold a '#' (registration refuses it), so the text splits back unambiguously.
struct ContactDetails {
    int32_t referrer = 0;  // user number of the referrer, 0 for none
    std::string email;
    std::string telephone;
};

// The account's own values in a login reply.
struct AccountValues {
    std::string accountName;
    uint8_t gender = 0;  // 1 male, 0 female
    int32_t face = 0;
    std::string clanName, clanPosition;  // "name#position" on the wire
    int32_t memberTier = 0;              // the numbers travel as decimal texts
    int64_t silver = 0;
    int32_t gamesPlayed = 0;
    ContactDetails contact;
    std::string membershipExpiry;
    std::string nickname;
};

struct Reply {
    int32_t userNumber = 0;  // header: the user's number (accepted replies)
    uint8_t result = kMalformed;
    // Refusal: "message" or "message#address" ("NULL" for none). Result 11: shown unchanged.
    std::string notice;
    ServiceAddress service;  // sent with every reply
    // A sender leaves it out of a refusal, whose account texts then travel empty. On receipt it
    // is always filled from what the texts hold: the hall takes the contact details and the
    // expiry date from every reply, accepted or not.
    std::optional<AccountValues> account;
};
LoginReply ToLayout(const Reply& reply);
Reply FromLayout(const UserRecordBody& layout);
// The reply in a received packet; nullopt when it is not a LoginReply or does not unpack.
std::optional<Reply> ReadReply(const Packet& received);

// The composing and splitting of the shared texts (inverse of each other).
std::string ComposeServiceAddress(const ServiceAddress& address);
ServiceAddress SplitServiceAddress(std::string_view text);
std::string ComposeContactDetails(const ContactDetails& contact);
ContactDetails SplitContactDetails(std::string_view text);

}  // namespace net::login
