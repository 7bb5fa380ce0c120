/*
 * Copies the fields of an unpacked login reply into the shared LoginSession, converting the GBK
 * texts to QString. TakeServiceValues runs for every readable reply. TakeAcceptedValues runs only
 * once the controller has seen an accepted result.
 */
#include "hall/login/logic/login_reply.h"

#include "hall/login/logic/login_session.h"
#include "platform/gbk_text.h"

namespace hall::login {

void TakeServiceValues(const net::login::Reply& reply, LoginSession& session) {
    session.serviceHost = FromGbk(reply.service.host);
    session.servicePort = FromGbk(reply.service.port);
    // Every reply that unpacks carries the account values (empty texts in a refusal).
    if (!reply.account) return;
    const net::login::ContactDetails& contact = reply.account->contact;
    session.referrer = contact.referrer;
    session.email = FromGbk(contact.email);
    session.telephone = FromGbk(contact.telephone);
    session.memberExpiry = FromGbk(reply.account->membershipExpiry);
}

void TakeAcceptedValues(const net::login::Reply& reply, LoginSession& session) {
    session.userNumber = reply.userNumber;
    session.ownNumberText = QString::number(reply.userNumber);
    // Without account values only the number is taken; the other fields keep their earlier values.
    if (!reply.account) return;
    const net::login::AccountValues& a = *reply.account;
    session.nickname = FromGbk(a.nickname);
    session.faceNumber = a.face;
    // Any gender value other than 1 is stored as 0.
    session.gender = a.gender == 1 ? 1 : 0;
    session.silver = static_cast<int32_t>(a.silver);
    session.memberTier = a.memberTier;
    session.gamesPlayed = a.gamesPlayed;
    session.clanName = FromGbk(a.clanName);
    session.clanPosition = FromGbk(a.clanPosition);
}

}  // namespace hall::login
