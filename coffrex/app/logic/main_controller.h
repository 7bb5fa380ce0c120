#pragma once
// The main dialog "服务": the header with the account summary, the page shown first and the
// safe-box query. The header follows the account's changes (new silver, a bought membership).
#include <QObject>
#include <QString>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/service_requests.h"
#include "net/packet.h"

namespace coffrex {

enum class Page { kProfile = 0, kBank = 1, kGame = 2, kMember = 3 };
constexpr int kPageCount = 4;

struct Header {
    QString userName, userNumber, silver, tierName, expiry, safeBox;
};

class MainView {
  public:
    virtual ~MainView() = default;
    virtual void ShowHeader(const Header& header) = 0;
    virtual void ShowPage(Page page) = 0;
};

// The page the first-page field asks for; the personal page for anything outside 0 to 3.
Page FirstPage(int field);

class MainController : public QObject {
    Q_OBJECT
  public:
    MainController(Account& account, RequestSink& sink, MainView& view, int firstPageField);

    // Dialog opened: header, first page, safe-box query.
    void Start();
    void HandlePacket(const net::Packet& packet);
    Header header() const;

  private:
    void refresh();

    Account& account_;
    RequestSink& sink_;
    MainView& view_;
    int firstPageField_;
};

}  // namespace coffrex
