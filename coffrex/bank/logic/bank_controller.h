#pragma once
// The bank page: transfers, the transfer function's switches, the safe box and recharge cards.
// Every request waits for the server; balances shown afterwards are the server's.
#include <QString>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/service_requests.h"
#include "coffrex/bank/logic/bank_view.h"
#include "net/packet.h"

namespace coffrex::bank {

class BankController {
  public:
    BankController(Account& account, RequestSink& sink, BankView& view);

    // Page opened: receiver by name, deposit, the own number locked in the recharge box, then
    // the two status requests.
    void Start();
    void HandlePacket(const net::Packet& packet);

    void Transfer(const TransferInput& input);
    void SetReceiverKind(ReceiverKind kind);
    void OpenTransfer();
    void CloseTransfer();
    void ChangeTransferPassword();

    void ActivateSafeBox();
    void ChangeSafeBoxPassword();
    void SetSafeBoxDirection(SafeBoxDirection direction);
    void MoveSafeBoxSilver(const QString& amount, const QString& password);

    void ToggleCreditedUserLock();
    void Recharge(const QString& creditedUser, const QString& cardNumber,
                  const QString& cardPassword);

    ReceiverKind receiverKind() const { return receiverKind_; }
    SafeBoxDirection direction() const { return direction_; }
    bool creditedUserLocked() const { return creditedUserLocked_; }

  private:
    void sendTransferSetup(int operation, const QString& a, const QString& b);
    void sendSafeBoxSetup(int operation, const QString& a, const QString& b);
    void handleTransferSetup(int operation, int result);
    void handleSafeBoxSetup(int operation, int result);

    Account& account_;
    RequestSink& sink_;
    BankView& view_;
    ReceiverKind receiverKind_ = ReceiverKind::kUserName;
    SafeBoxDirection direction_ = SafeBoxDirection::kDeposit;
    bool creditedUserLocked_ = true;
};

}  // namespace coffrex::bank
