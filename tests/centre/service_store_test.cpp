// Calendar arithmetic of membership expiry dates.
#include "centre/service/service_store.h"

#include <gtest/gtest.h>

namespace centre {
namespace {

// AddMonths keeps the day when the target month has it, and otherwise takes that month's last day.
// For example, 2026-08-30 plus 6 months lands in February 2027, which has 28 days, giving
// 2027-02-28. An unparsable string comes back unchanged.
TEST(MembershipExpiry, WholeMonthsKeepTheDayOrTakeTheMonthsLast) {
    struct Case {
        const char* from;
        int months;
        const char* to;
    } cases[] = {
        {"2027-12-31", 1, "2028-01-31"}, {"2028-01-31", 1, "2028-02-29"},
        {"2027-01-31", 1, "2027-02-28"}, {"2026-03-15", 12, "2027-03-15"},
        {"2026-08-30", 6, "2027-02-28"}, {"not a date", 1, "not a date"},
    };
    for (const Case& c : cases) EXPECT_EQ(AddMonths(c.from, c.months), c.to) << c.from;
}

}  // namespace
}  // namespace centre
