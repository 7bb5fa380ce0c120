#pragma once
// The machine's network adapter addresses, sent with the "lock this machine" login option.
#include <QStringList>
#include <cstdint>
#include <vector>

// One entry of the system's interface list (getifaddrs gives one per interface and family).
struct InterfaceRecord {
    bool loopback = false;
    bool linkLevel = false;                     // the entry carries the hardware address
    std::vector<std::uint8_t> hardwareAddress;  // as long as the link says (0 for tunnels)
};

// The interfaces as the system lists them.
std::vector<InterfaceRecord> SystemInterfaces();

// One text per non-loopback interface with a six-byte, not all-zero hardware address, in list
// order: twelve upper-case hexadecimal digits and a line feed ("001A2B3C4D5E\n").
QStringList AdapterAddressTexts(const std::vector<InterfaceRecord>& interfaces);
// The same for this machine's interfaces.
QStringList AdapterAddressTexts();
// The text of one address.
QString AdapterAddressText(const uint8_t (&address)[6]);
