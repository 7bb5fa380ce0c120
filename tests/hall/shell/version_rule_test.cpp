/*
 * Tests HallNeedsUpdate, which compares a version file's numbers with the program's own, and
 * ParseVersionLine, which reads four comma-separated integers from a line of text.
 */
#include "hall/shell/logic/version_rule.h"

#include <gtest/gtest.h>

namespace {

// Only the first two numbers count: 1,70,9,9 against 1,70,0,1 asks for no update. 0,70 still
// differs from 1,70 and does ask for one, so a file whose first two numbers are both zero is the
// only exemption.
TEST(VersionRule, OnlyMajorMinorDecideAndZeroNeverForcesAnUpdate) {
    const ProductVersion own{1, 70, 0, 1};
    struct Case {
        ProductVersion file;
        bool update;
    } cases[] = {
        {{0, 0, 0, 0}, false},
        {{0, 0, 5, 5}, false},
        {{1, 70, 9, 9}, false},
        {{1, 70, 0, 1}, false},
        {{1, 71, 0, 0}, true},
        {{1, 69, 0, 0}, true},
        {{2, 70, 0, 0}, true},
        {{0, 70, 0, 0}, true},
        {{1, 70 + 0x10000, 0, 0}, false},  // b is compared in 16 bits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HallNeedsUpdate(c.file, own), c.update) << c.file.a << "," << c.file.b;
    }
}

// Spaces before each number, signs and trailing text are accepted. A space before a comma, other
// separators, fewer than four numbers, an embedded NUL or a value too large for an int each give
// nullopt.
TEST(VersionRule, ParsesTheVersionLine) {
    struct Case {
        QByteArray line;
        std::optional<ProductVersion> expected;
    } cases[] = {
        {"1,70,9,9", ProductVersion{1, 70, 9, 9}},
        {"1,70,0,1\r\n", ProductVersion{1, 70, 0, 1}},
        {" 1, 70, 0, 1 trailing", ProductVersion{1, 70, 0, 1}},
        {"0,0,0,0", ProductVersion{0, 0, 0, 0}},
        {"-1,+2,3,4", ProductVersion{-1, 2, 3, 4}},
        {"1,70,0", std::nullopt},
        {"1 ,70,0,1", std::nullopt},
        {"1.70.0.1", std::nullopt},
        {"<html>404</html>", std::nullopt},
        {"", std::nullopt},
        {QByteArray("1,70\0,0,1", 9), std::nullopt},
        {QByteArray(60, ' ') + "1,2,3,4", std::nullopt},  // beyond the 64 bytes read
        {"1,99999999999,0,0", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseVersionLine(c.line), c.expected) << c.line.constData();
    }
}

}  // namespace
