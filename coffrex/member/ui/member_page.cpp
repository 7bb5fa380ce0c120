/*
 * Builds the member page as a Qt view over MemberController. Three web views show the tier
 * descriptions, three radio buttons pick a tier, and a checkbox plus a button ask for the
 * purchase. User actions reach the controller through signal lambdas. The controller drives the
 * widgets back through the private MemberView overrides. Packets reach the controller through
 * plumbing_, and Start must be called after construction to load the descriptions and start the
 * controller.
 */
#include "coffrex/member/ui/member_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QWebEngineView>

#include "coffrex/app/ui/coffrex_style.h"

namespace coffrex::member {
namespace {

// Indexed like descriptions_ and choices_: entry i is appended to context_.webBase and loaded into
// descriptions_[i].
const char* const kDescriptionPaths[3] = {
    "/client/client_bluevip.aspx", "/client/client_yellowvip.aspx", "/client/client_redvip.aspx"};
// Captions for choices_[i], reused as the accessible names of the radio button and its description
// view; positions 0, 1 and 2 match the blue, yellow and red arguments of SetChoicesEnabled.
const char16_t* const kChoiceCaptions[3] = {u"蓝钻会员(价格：15000银子/月)",
                                            u"黄钻会员(价格：25000银子/月)",
                                            u"红钻会员(价格：50000银子/月)"};

}  // namespace

// Members are built in declaration order, so plumbing_ exists before controller_ takes
// plumbing_.sink(); the packet lambda reaches controller_ through this.
MemberPage::MemberPage(const PageContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      plumbing_(this, context.link, [this](const net::Packet& p) { controller_.HandlePacket(p); }),
      controller_(context.account, plumbing_.sink(), *this) {
    setAccessibleName(QStringLiteral("会员专区"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        descriptions_[i] = new QWebEngineView(this);
        descriptions_[i]->setMinimumHeight(160);
        grid->addWidget(descriptions_[i], 0, i);
        choices_[i] = new QRadioButton(QString::fromUtf16(kChoiceCaptions[i]), this);
        choices_[i]->setAccessibleName(choices_[i]->text());
        descriptions_[i]->setAccessibleName(choices_[i]->text());
        grid->addWidget(choices_[i], 1, i);
        connect(choices_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only a button turning on reports, and only when it differs from the controller's
            // current choice, so the previous button's uncheck and an echo of the controller's own
            // choice never call Choose.
            if (on && controller_.choice() != i) controller_.Choose(i);
        });
    }
    autoRenew_ = new QCheckBox(QStringLiteral("会员到期后自动续费"), this);
    autoRenew_->setAccessibleName(autoRenew_->text());
    purchase_ = new QPushButton(QStringLiteral("加入会员"), this);
    purchase_->setAccessibleName(QStringLiteral("加入会员"));
    grid->addWidget(autoRenew_, 2, 0);
    grid->addWidget(purchase_, 2, 2);
    // The checkbox is read at click time, so its state when the button is pressed is what Purchase
    // receives.
    connect(purchase_, &QPushButton::clicked, this,
            [this] { controller_.Purchase(autoRenew_->isChecked()); });
}

// Loads the three descriptions first and then lets the controller start; the controller can reload
// them later through ReloadDescriptions.
void MemberPage::Start() {
    ReloadDescriptions();
    controller_.Start();
}

void MemberPage::ShowMessage(const QString& text) { ShowInfo(this, text); }
bool MemberPage::Ask(const QString& question) { return AskQuestion(this, question); }

// Each flag enables one radio button, by position in choices_.
void MemberPage::SetChoicesEnabled(bool blue, bool yellow, bool red) {
    choices_[0]->setEnabled(blue);
    choices_[1]->setEnabled(yellow);
    choices_[2]->setEnabled(red);
}

// For 0 to 2 the button is checked with its own signals blocked, so the toggled lambda does not
// feed the choice back into the controller; auto-exclusivity unchecks the previous button, whose
// toggled(false) the lambda ignores. Any other value, for example 3 or -1, clears all three.
void MemberPage::SetChoice(int choice) {
    if (choice >= 0 && choice < 3) {
        const QSignalBlocker block(choices_[choice]);
        choices_[choice]->setChecked(true);
        return;
    }
    // The fourth tier has no choice of its own: none of the three is checked.
    for (QRadioButton* c : choices_) {
        // An auto-exclusive button cannot be unchecked directly, so exclusivity is lifted around
        // the uncheck and then restored.
        c->setAutoExclusive(false);
        const QSignalBlocker block(c);
        c->setChecked(false);
        c->setAutoExclusive(true);
    }
}

void MemberPage::SetPurchase(const QString& caption, bool enabled) {
    purchase_->setText(caption);
    // The accessible name follows the caption so both stay in step.
    purchase_->setAccessibleName(caption);
    purchase_->setEnabled(enabled);
}

void MemberPage::ReloadDescriptions() {
    for (int i = 0; i < 3; ++i) {
        // Plain string concatenation: no separator is added between webBase and the path.
        descriptions_[i]->load(QUrl(context_.webBase + QLatin1String(kDescriptionPaths[i])));
    }
}

}  // namespace coffrex::member
