#pragma once
// The session values a login attempt reads and fills in. The application object holds one
// and hands it to the login and registration controllers; later windows read it from there.
#include <QString>
#include <cstdint>

#include "hall/shell/logic/dir_config.h"
#include "net/well_known_numbers.h"

namespace hall::login {

struct LoginSession {
    // Sent with every server login and request.
    int32_t userNumber = net::kGuestUserNumber;
    int32_t clientKind = 1;
    bool loggedIn = false;

    // The chosen login server (the login dialog's server choice).
    DirServer server;
    QString serverAddress;
    uint32_t serverAddressValue = 0;  // network byte order
    int gamePort = net::kDefaultGamePort;
    int chatPort = net::kDefaultChatPort;

    // As typed in the login dialog (account trimmed, password not).
    QString accountName;
    QString password;

    // Taken from every login reply, accepted or not.
    QString serviceHost;
    QString servicePort;
    int32_t referrer = 0;  // the account's contact details
    QString email;
    QString telephone;
    QString memberExpiry;

    // Taken from an accepted login reply.
    QString ownNumberText;
    QString nickname;
    int32_t faceNumber = 1;
    int gender = 0;  // 1 male, 0 female
    int32_t silver = 0;
    int32_t memberTier = 0;
    int32_t gamesPlayed = 0;
    QString clanName;
    QString clanPosition;
};

}  // namespace hall::login
