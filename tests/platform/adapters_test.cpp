#include "platform/adapters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

TEST(Adapters, FormatsTwelveUpperCaseDigitsAndALineFeed) {
    const uint8_t address[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0xff};
    EXPECT_EQ(AdapterAddressText(address), QStringLiteral("001A2BC34DFF\n"));
}

TEST(Adapters, ListsOnlyRealHardwareAddresses) {
    const QRegularExpression format(QStringLiteral("^[0-9A-F]{12}\\n$"));
    for (const QString& text : AdapterAddressTexts()) {
        EXPECT_TRUE(format.match(text).hasMatch()) << text.toStdString();
        EXPECT_NE(text, QStringLiteral("000000000000\n"));  // loopback and the like
    }
}

}  // namespace
