#include "platform/adapters.h"

#include <gtest/gtest.h>

namespace {

TEST(Adapters, FormatsTwelveUpperCaseDigitsAndALineFeed) {
    const uint8_t address[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0xff};
    EXPECT_EQ(AdapterAddressText(address), QStringLiteral("001A2BC34DFF\n"));
}

TEST(Adapters, ListsOnlyRealHardwareAddressesInOrder) {
    const std::vector<uint8_t> eth0 = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    const std::vector<uint8_t> wlan0 = {0xf0, 0x0d, 0xca, 0xfe, 0x00, 0x01};
    const std::vector<InterfaceRecord> interfaces = {
        {true, true, {0, 0, 0, 0, 0, 0}},               // lo
        {true, true, wlan0},                            // loopback flag wins over an address
        {false, false, {}},                             // eth0's IPv4 entry
        {false, true, eth0},                            // eth0
        {false, true, {}},                              // a tunnel: no hardware address
        {false, true, std::vector<uint8_t>(20, 0x11)},  // a 20-byte link address
        {false, true, {0, 0, 0, 0, 0, 0}},              // a dummy with an all-zero address
        {false, true, {0x00, 0x1a, 0x2b, 0x3c, 0x4d}},  // too short
        {false, true, wlan0},                           // wlan0
    };
    EXPECT_EQ(AdapterAddressTexts(interfaces),
              QStringList({QStringLiteral("001A2B3C4D5E\n"), QStringLiteral("F00DCAFE0001\n")}));
    EXPECT_TRUE(AdapterAddressTexts({}).isEmpty());
}

}  // namespace
