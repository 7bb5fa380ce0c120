// The blessing catalogue as the dialog's tree shows it, and the dialogs' refusals.
#include "hall/chat/logic/broadcast_forms.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "hall/chat/logic/chat_texts.h"

using namespace hall::chat;

namespace {

// A small catalogue built to exercise the tree: group 2 has an empty name, and the blessings are
// listed out of id order across groups, so the expected tree shows both the filtering and the
// ordering rules.
blessing::Catalogue Sample() {
    blessing::Catalogue c;
    c.groups = {{1, "生日"}, {2, ""}, {3, "节日"}};
    c.blessings = {{7, 3, "春节", "新年好"},
                   {4, 1, "生日快乐", "祝你生日快乐"},
                   {9, 2, "隐藏", "不显示"},
                   {5, 1, "长寿", "寿比南山"}};
    return c;
}

// Groups keep the catalogue's order (1 before 3), blessings keep their listed order within a group
// (4 before 5), and each leaf is labelled as id, a dash, then the blessing's name, for example 4
// becomes "4-生日快乐".
TEST(BlessingTree, NamedGroupsInFileOrderWithTheirBlessings) {
    const QList<BlessingGroupNode> expected{
        {QStringLiteral("生日"),
         {{4, QStringLiteral("4-生日快乐")}, {5, QStringLiteral("5-长寿")}}},
        {QStringLiteral("节日"), {{7, QStringLiteral("7-春节")}}}};
    EXPECT_EQ(BlessingTree(Sample()), expected);  // the unnamed group and its blessing are left out
}

TEST(BlessingTree, LoadingFetchesAMissingFileAndRefusesABadOne) {
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    QStringList fetched;
    const auto fetch = [&](const QString& name) {
        fetched << name;
        QFile f(folder + name);
        if (!f.open(QIODevice::WriteOnly)) return false;
        const std::string bytes = blessing::WriteCatalogue(Sample());
        f.write(bytes.data(), qint64(bytes.size()));
        return true;
    };
    // The file does not exist yet, so the load must call the fetcher exactly once, then read the
    // written catalogue into two named groups with no message.
    const BlessingTreeLoad loaded = LoadBlessingTree(folder, QStringLiteral("XMLBLESS.CFG"), fetch);
    EXPECT_EQ(fetched, QStringList{QStringLiteral("XMLBLESS.CFG")});
    EXPECT_EQ(loaded.tree.size(), 2);
    EXPECT_TRUE(loaded.message.isEmpty());

    // Present now: not fetched again.
    LoadBlessingTree(folder, QStringLiteral("XMLBLESS.CFG"), fetch);
    // A second load finds the file in the folder and does not call the fetcher again, so the count
    // of fetched names stays at one.
    EXPECT_EQ(fetched.size(), 1);

    // An empty file name gives the no-catalogue message instead of a tree.
    EXPECT_EQ(LoadBlessingTree(folder, QString(), fetch).message, texts::kNoCatalogue);

    QFile bad(folder + QStringLiteral("BAD.CFG"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x05\x01", 2);  // five groups announced, none there
    bad.close();
    // A catalogue that cannot be read gives an empty tree and an empty message, unlike the empty
    // file name above, which gives a message.
    const BlessingTreeLoad refused = LoadBlessingTree(folder, QStringLiteral("BAD.CFG"), fetch);
    EXPECT_TRUE(refused.tree.isEmpty());
    EXPECT_TRUE(refused.message.isEmpty());
}

// A 200-character loudspeaker text leaves 0 characters.
TEST(BroadcastForms, Refusals) {
    EXPECT_EQ(LoudspeakerSendError(QString()), texts::kLoudspeakerEmpty);
    EXPECT_TRUE(LoudspeakerSendError(QStringLiteral("x")).isEmpty());
    EXPECT_EQ(LoudspeakerCharsLeft(QString(200, u'x')), 0);
    // With both receivers empty, the receiver is refused first even though blessing 3 is chosen.
    EXPECT_EQ(BlessingSendError({}, {}, 3), texts::kNoReceiver);
    EXPECT_EQ(BlessingSendError(QStringLiteral("a"), {}, kNoBlessingChosen), texts::kNoBlessing);
    // The second receiver alone is enough to send.
    EXPECT_TRUE(BlessingSendError({}, QStringLiteral("b"), 3).isEmpty());
    // Receiver numbers must be digits only: "10a" is refused.
    EXPECT_TRUE(IsReceiverNumberText(QStringLiteral("100007")));
    EXPECT_FALSE(IsReceiverNumberText(QStringLiteral("10a")));
}

}  // namespace
