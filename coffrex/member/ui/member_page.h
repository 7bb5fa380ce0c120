/*
 * Declares MemberPage, which implements MemberView privately so that only its own
 * MemberController, handed *this, drives the widgets.
 */
#pragma once
// The "会员专区" page: the three tiers' descriptions, the tier choices and the purchase.
#include <QWidget>

#include "coffrex/app/ui/page_context.h"
#include "coffrex/app/ui/page_plumbing.h"
#include "coffrex/member/logic/member_controller.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QWebEngineView;

namespace coffrex::member {

class MemberPage : public QWidget, private MemberView {
    Q_OBJECT
  public:
    MemberPage(const PageContext& context, QWidget* parent);
    void Start();
    QPushButton* purchaseButton() const { return purchase_; }
    // Index must be 0 to 2; no range check is made.
    QRadioButton* choice(int index) const { return choices_[index]; }

  private:
    void ShowMessage(const QString& text) override;
    bool Ask(const QString& question) override;
    void SetChoicesEnabled(bool blue, bool yellow, bool red) override;
    void SetChoice(int choice) override;
    void SetPurchase(const QString& caption, bool enabled) override;
    void ReloadDescriptions() override;

    PageContext context_;
    QWebEngineView* descriptions_[3];
    QRadioButton* choices_[3];
    QCheckBox* autoRenew_;
    QPushButton* purchase_;
    // Must stay declared before controller_, which is constructed from plumbing_.sink().
    PagePlumbing plumbing_;
    MemberController controller_;
};

}  // namespace coffrex::member
