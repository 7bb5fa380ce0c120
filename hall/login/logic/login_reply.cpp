#include "hall/login/logic/login_reply.h"

#include "hall/login/logic/login_session.h"
#include "hall/login/logic/text_number.h"
#include "hall/shell/logic/dir_config.h"
#include "net/messages.h"
#include "platform/gbk_text.h"

namespace hall::login {

void TakeServiceValues(const net::UserRecordBody& reply, LoginSession& session) {
    const auto [host, port] = SplitAtLast(FromGbk(reply.t7), u'#');
    session.serviceHost = host;
    session.servicePort = port;
    const auto [rest, textA] = SplitAtLast(FromGbk(reply.t8), u'#');
    session.sessionTextA = textA;
    const auto [number, textB] = SplitAtLast(rest, u'#');
    session.sessionTextB = textB;
    session.sessionNumber = ::LeadingInt(number);
    session.memberExpiry = FromGbk(reply.t9);
}

void TakeAcceptedValues(const net::UserRecordBody& reply, LoginSession& session) {
    session.userNumber = reply.userNumber;
    session.ownNumberText = QString::number(reply.userNumber);
    session.nickname = FromGbk(reply.t10);
    session.faceNumber = reply.i1;
    session.gender = reply.b1 == 1 ? 1 : 0;
    session.silver = ::LeadingInt(FromGbk(reply.t4));
    session.memberTier = ::LeadingInt(FromGbk(reply.t3));
    session.furtherNumber = ::LeadingInt(FromGbk(reply.t6));
    const auto [clan, position] = SplitAtLast(FromGbk(reply.t2), u'#');
    session.clanName = clan;
    session.clanPosition = position;
}

}  // namespace hall::login
