#pragma once
// The main dialog "服务": the account header and the four pages.
#include <QDialog>

#include "coffrex/app/logic/main_controller.h"
#include "coffrex/app/ui/page_context.h"
#include "coffrex/app/ui/page_plumbing.h"

class QLabel;
class QTabWidget;

namespace coffrex {

namespace bank {
class BankPage;
}
namespace member {
class MemberPage;
}
namespace items {
class ItemsPage;
}
namespace profile {
class ProfilePage;
}

class MainDialog : public QDialog, private MainView {
    Q_OBJECT
  public:
    MainDialog(const PageContext& context, int firstPageField, QWidget* parent = nullptr);
    // Sends the opening requests (safe box, the bank's two states) and shows the first page.
    void Start();
    // A second start asked for us.
    void BringToFront();

    QTabWidget* tabs() const { return tabs_; }
    bank::BankPage* bankPage() const { return bank_; }
    member::MemberPage* memberPage() const { return member_; }
    const Header& shownHeader() const { return shown_; }

  private:
    void ShowHeader(const Header& header) override;
    void ShowPage(Page page) override;

    QLabel *userName_, *userNumber_, *silver_, *tier_, *expiry_, *safeBox_;
    QTabWidget* tabs_;
    profile::ProfilePage* profile_;
    bank::BankPage* bank_;
    items::ItemsPage* items_;
    member::MemberPage* member_;
    Header shown_;
    PagePlumbing plumbing_;
    MainController controller_;
};

}  // namespace coffrex
