#include "centre/login/login_connection.h"

#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "net/gbk.h"
#include "net/messages/lobby.h"
#include "net/messages/login.h"
#include "net/messages/registration.h"

namespace centre {

LoginConnection::LoginConnection(LoginService& service, CountSource counts,
                                 const LoginPortSettings& settings)
    : service_(service), counts_(std::move(counts)), settings_(settings) {}

void LoginConnection::onPacket(Connection& connection, const net::Packet& received) {
    switch (received.type) {
        case net::msg::kLoginRequest:
            handleLogin(connection, received);
            break;
        case net::msg::kCheckNameRequest:
            if (auto request = net::UnpackAs<net::CheckNameRequest>(received)) {
                net::CheckNameReply reply = service_.checkName(*request);
                reply.userNumber = received.userNumber;
                connection.reply(received, reply);
            }
            break;
        case net::msg::kRegisterRequest:
            if (auto request = net::UnpackAs<net::RegisterRequest>(received)) {
                net::RegisterReply reply = service_.registerAccount(*request);
                reply.userNumber = received.userNumber;
                connection.reply(received, reply);
                const auto registered = net::registration::FromLayout(reply);
                if (net::registration::IsAccepted(registered.result))
                    LogInfo("registered account " + std::to_string(registered.userNumber));
            }
            break;
        case net::msg::kAskCountsFirst:
        case net::msg::kAskCounts:
            if (user_) sendCounts(connection, received);
            break;
        case net::msg::kHeartbeat:
            break;
        default:
            LogDebug("login port ignores message type " + std::to_string(received.type));
            break;
    }
}

void LoginConnection::handleLogin(Connection& connection, const net::Packet& received) {
    auto request = net::UnpackAs<net::LoginRequest>(received);
    if (!request) {
        LogDebug("login request did not unpack; ignored");
        return;
    }
    LoginOutcome outcome = service_.login(*request);
    if (!outcome.acceptedNumber) outcome.reply.userNumber = received.userNumber;
    connection.reply(received, outcome.reply);
    user_ = outcome.acceptedNumber;
    LogInfo("login " + net::GbkToUtf8(request->accountName) + ": result " +
            std::to_string(net::login::FromLayout(outcome.reply).result));
}

void LoginConnection::sendCounts(Connection& connection, const net::Packet& request) {
    // The notice goes ahead of the first count list: the hall drops its login link as soon as
    // the last count page has arrived, so anything sent after that page may never be read.
    if (!noticeSent_) {
        noticeSent_ = true;
        net::SystemNotice notice = net::lobby::ToLayout(
            {net::Utf8ToGbk(settings_.noticeLink), net::Utf8ToGbk(settings_.noticeText)});
        notice.userNumber = *user_;
        connection.reply(request, notice);
    }
    for (net::CountPage& page : BuildCountPages(counts_(), settings_.countPageEntries)) {
        page.userNumber = *user_;
        connection.reply(request, page);
    }
}

}  // namespace centre
