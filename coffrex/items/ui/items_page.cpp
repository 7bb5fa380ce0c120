/*
 * Builds the game-service page widget and implements ItemsView on it. The constructor has
 * PagePlumbing pass each packet to the controller, and the two builders create the reset and
 * item-centre groups, whose buttons call controller methods. The view methods only fill widgets
 * from strings the controller has already formatted. The buy and use buttons open pages under the
 * web base through ShellOpenUrl, while the price button shows a modal WebWindow.
 */
#include "coffrex/items/ui/items_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "coffrex/app/ui/coffrex_style.h"
#include "coffrex/app/ui/web_window.h"
#include "platform/shell_open.h"

namespace coffrex::items {
namespace {

QPushButton* Button(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    return button;
}

// Read-only boxes for the statistics: the user sees the numbers, but only the controller sets
// them.
QLineEdit* ReadOnly(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAccessibleName(name);
    return box;
}

// A column width of 0 also hides that column, so its data stays without taking space; for example,
// widths {100, 45, 200, 0} show three columns and hide the fourth.
QTreeWidget* List(const QString& name, const QStringList& columns, const QList<int>& widths,
                  QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setAccessibleName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    for (int i = 0; i < widths.size(); ++i) {
        list->setColumnWidth(i, widths[i]);
        if (widths[i] == 0) list->setColumnHidden(i, true);
    }
    return list;
}

}  // namespace

// plumbing_ is built before controller_, as declared, so plumbing_.sink() is ready when the
// controller takes it. The lambda only runs when packets arrive, after construction has finished.
ItemsPage::ItemsPage(const PageContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      plumbing_(this, context.link, [this](const net::Packet& p) { controller_.HandlePacket(p); }),
      controller_(context.account, plumbing_.sink(), *this) {
    setAccessibleName(QStringLiteral("游戏服务"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildResetGroup());
    // Stretch factor 1 gives the item group all spare width, while the reset group keeps its size.
    layout->addWidget(buildItemsGroup(), 1);
}

QWidget* ItemsPage::buildResetGroup() {
    auto* group = new QGroupBox(QStringLiteral("游戏信息清零"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("提示：您可以用您的银子将部分游戏信息清零。"), group),
                    0, 0, 1, 2);
    auto* ask = Button(QStringLiteral("获取游戏信息"), group);
    grid->addWidget(ask, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("注：点此按钮，将获得您玩过的游戏信息。"), group), 1,
                    1);
    games_ = new QComboBox(group);
    games_->setAccessibleName(QStringLiteral("游戏名称："));
    auto* gameLabel = new QLabel(QStringLiteral("游戏名称："), group);
    gameLabel->setBuddy(games_);
    grid->addWidget(gameLabel, 2, 0);
    grid->addWidget(games_, 2, 1);
    const QString labels[3] = {QStringLiteral("积 分 数："), QStringLiteral("等级分数："),
                               QStringLiteral("逃跑次数：")};
    const QString buttons[3] = {QStringLiteral("积分清零"), QStringLiteral("等级分清零"),
                                QStringLiteral("逃跑数清零")};
    // Pointers to the member pointers let one loop create the three boxes and store them.
    QLineEdit** boxes[3] = {&score_, &rating_, &escapes_};
    for (int i = 0; i < 3; ++i) {
        *boxes[i] = ReadOnly(labels[i], group);
        auto* label = new QLabel(labels[i], group);
        label->setBuddy(*boxes[i]);
        auto* row = new QHBoxLayout;
        row->addWidget(*boxes[i]);
        resets_[i] = Button(buttons[i], group);
        row->addWidget(resets_[i]);
        grid->addWidget(label, 3 + i, 0);
        grid->addLayout(row, 3 + i, 1);
        // Button i maps to ResetKind i + 1, so 0 is score, 1 rating and 2 escapes, matching the
        // enum's values 1 to 3.
        const auto kind = static_cast<ResetKind>(i + 1);
        connect(resets_[i], &QPushButton::clicked, this, [this, kind] { controller_.Reset(kind); });
    }
    auto* price = Button(QStringLiteral("清零价格查询"), group);
    grid->addWidget(price, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("* 所有清零操作将消耗您帐号里的一部分银\n"
                                              "子，具体价格请点击下面的“价格查询”\n进行查询。"),
                               group),
                    7, 0, 1, 2);
    // Row 8 takes up spare height, so the controls stay packed at the top.
    grid->setRowStretch(8, 1);

    connect(ask, &QPushButton::clicked, this, [this] { controller_.AskStatistics(); });
    connect(games_, &QComboBox::currentIndexChanged, this,
            [this](int index) { controller_.ChooseGame(index); });
    connect(price, &QPushButton::clicked, this, [this] {
        // The window lives on the stack, and exec blocks until it closes.
        WebWindow window(QStringLiteral("游戏信息清零价格说明"),
                         context_.webBase + QStringLiteral("/client/server_search.aspx"), false,
                         this);
        window.exec();
    });
    return group;
}

QWidget* ItemsPage::buildItemsGroup() {
    auto* group = new QGroupBox(QStringLiteral("道具中心"), this);
    auto* grid = new QGridLayout(group);
    auto* all = new QGroupBox(QStringLiteral("所有道具"), group);
    auto* allLayout = new QGridLayout(all);
    // The fourth column, ID, has width 0 and so is hidden.
    shop_ = List(QStringLiteral("所有道具"),
                 {QStringLiteral("道具名称"), QStringLiteral("价格"), QStringLiteral("用途"),
                  QStringLiteral("ID")},
                 {100, 45, 200, 0}, all);
    auto* list = Button(QStringLiteral("查看道具列表"), all);
    auto* buy = Button(QStringLiteral("购买道具"), all);
    allLayout->addWidget(shop_, 0, 0, 1, 2);
    allLayout->addWidget(list, 1, 0);
    allLayout->addWidget(buy, 1, 1);
    auto* mine = new QGroupBox(QStringLiteral("我的道具"), group);
    auto* mineLayout = new QGridLayout(mine);
    own_ = List(QStringLiteral("我的道具"), {QStringLiteral("道具名称"), QStringLiteral("数量")},
                {100, 45}, mine);
    auto* use = Button(QStringLiteral("使用"), mine);
    auto* look = Button(QStringLiteral("查看"), mine);
    mineLayout->addWidget(own_, 0, 0, 1, 2);
    mineLayout->addWidget(use, 1, 0);
    mineLayout->addWidget(look, 1, 1);
    grid->addWidget(all, 0, 0);
    grid->addWidget(mine, 1, 0);

    connect(list, &QPushButton::clicked, this, [this] { controller_.AskShopItems(); });
    connect(look, &QPushButton::clicked, this, [this] { controller_.AskOwnItems(); });
    // Buying and using items happen on the centre's web pages, not through the controller.
    connect(buy, &QPushButton::clicked, this,
            [this] { OpenCentrePage(QStringLiteral("/djbuy.aspx")); });
    connect(use, &QPushButton::clicked, this,
            [this] { OpenCentrePage(QStringLiteral("/login.aspx")); });
    return group;
}

void ItemsPage::ShowMessage(const QString& text) { ShowInfo(this, text); }
bool ItemsPage::Ask(const QString& question) { return AskQuestion(this, question); }

void ItemsPage::ShowGames(const QStringList& names, int selected) {
    // Signals are blocked while the list is refilled, so clearing and reselecting do not call
    // ChooseGame; the controller has already set the choice and calls showChosen itself.
    const QSignalBlocker block(games_);
    games_->clear();
    games_->addItems(names);
    games_->setCurrentIndex(selected);
}

void ItemsPage::ShowStats(const QString& score, const QString& rating, const QString& escapes) {
    score_->setText(score);
    rating_->setText(rating);
    escapes_->setText(escapes);
}

void ItemsPage::SetResetButtonsVisible(bool visible) {
    // Covers all three reset buttons.
    for (QPushButton* b : resets_) b->setVisible(visible);
}

void ItemsPage::ShowShopItems(const std::vector<ShopRow>& rows) {
    // Each reply replaces the list. New items attach themselves to the tree through their parent
    // argument.
    shop_->clear();
    for (const ShopRow& r : rows) new QTreeWidgetItem(shop_, {r.name, r.price, r.use, r.number});
}

void ItemsPage::ShowOwnItems(const std::vector<OwnRow>& rows) {
    own_->clear();
    for (const OwnRow& r : rows) new QTreeWidgetItem(own_, {r.name, r.count});
}

// path starts with a slash, for example /djbuy.aspx, and is appended to the web base.
void ItemsPage::OpenCentrePage(const QString& path) { ShellOpenUrl(context_.webBase + path); }

}  // namespace coffrex::items
