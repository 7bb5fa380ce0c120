#pragma once
// The machine's network adapter addresses, sent with the "lock this machine" login option.
#include <QStringList>
#include <cstdint>

// One text per non-loopback interface with a six-byte hardware address, in interface order:
// twelve upper-case hexadecimal digits and a line feed ("001A2B3C4D5E\n").
QStringList AdapterAddressTexts();
// The text of one address.
QString AdapterAddressText(const uint8_t (&address)[6]);
