/*
 * Builds the safe-box request from the account's number and GBK name, and reads the balance reply
 * back into the account.
 */
#include "coffrex/app/logic/safe_box_query.h"

#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex {

void SendSafeBoxQuery(const Account& account, RequestSink& sink) {
    net::service::SafeBoxQuery query;
    query.userNumber = account.userNumber();
    query.userName = ToGbk(account.userName());
    auto message = net::service::ToLayout(query);
    sink.Send(message);
}

bool TakeSafeBoxBalance(const net::Packet& packet, Account& account) {
    // A balance-typed packet that fails to unpack still returns true, so the caller stops there
    // and the account keeps its old figure.
    if (packet.type != net::service::msg::kSafeBoxBalance) return false;
    if (const auto layout = net::UnpackAs<net::service::SafeBoxBalanceMsg>(packet)) {
        account.setSafeBoxSilver(net::service::FromLayout(*layout).silver);
    }
    return true;
}

}  // namespace coffrex
