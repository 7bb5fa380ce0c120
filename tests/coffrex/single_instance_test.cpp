// One service centre per user: a second claim asks the first to raise itself.
#include "coffrex/app/logic/single_instance.h"

#include <gtest/gtest.h>

#include <QUuid>

#include "tests/support/spin.h"

using coffrex::SingleInstance;

TEST(SingleInstance, SecondClaimRaisesTheFirst) {
    const QString name = QStringLiteral("COFFREXTEST") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance::Outcome outcome;
    auto first = SingleInstance::Claim(name, &outcome);
    ASSERT_TRUE(first);
    EXPECT_EQ(outcome, SingleInstance::Outcome::kFirst);
    int raised = 0;
    QObject::connect(first.get(), &SingleInstance::raiseRequested, [&] { ++raised; });

    EXPECT_FALSE(SingleInstance::Claim(name, &outcome));
    EXPECT_EQ(outcome, SingleInstance::Outcome::kOtherRaised);
    EXPECT_TRUE(test_support::SpinUntil([&] { return raised == 1; }, 5000));

    // Another user number is another instance.
    auto other = SingleInstance::Claim(name + QStringLiteral("2"), &outcome);
    EXPECT_TRUE(other);

    // Once the first has ended, the next start is the first again.
    first.reset();
    auto again = SingleInstance::Claim(name, &outcome);
    EXPECT_TRUE(again);
    EXPECT_EQ(outcome, SingleInstance::Outcome::kFirst);
}
