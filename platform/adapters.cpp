/*
 * Reads the system's interface list with getifaddrs and keeps the hardware address of each
 * link-level entry. The six-byte, non-loopback, non-zero addresses are then turned into upper-case
 * hexadecimal lines. SystemInterfaces only gathers the records, so AdapterAddressTexts can filter
 * any list it is given.
 */
#include "platform/adapters.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

QString AdapterAddressText(const uint8_t (&address)[6]) {
    // Each byte becomes two upper-case hexadecimal digits, and the line feed is part of every
    // text.
    return QString::asprintf("%02X%02X%02X%02X%02X%02X\n", address[0], address[1], address[2],
                             address[3], address[4], address[5]);
}

std::vector<InterfaceRecord> SystemInterfaces() {
    std::vector<InterfaceRecord> records;
    ifaddrs* list = nullptr;
    // If the interface list cannot be read, the result is empty, so no address texts are produced.
    if (::getifaddrs(&list) != 0) return records;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        InterfaceRecord record;
        record.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        // On Linux, the AF_PACKET entries carry the link-level address; entries of other families
        // keep an empty hardwareAddress.
        record.linkLevel = it->ifa_addr && it->ifa_addr->sa_family == AF_PACKET;
        if (record.linkLevel) {
            const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
            // Clamping to the array's size keeps an oversized sll_halen from reading past
            // sll_addr.
            const std::size_t length =
                std::min<std::size_t>(link->sll_halen, sizeof link->sll_addr);
            record.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
        }
        // Every entry is kept, including those without an address; filtering happens in
        // AdapterAddressTexts.
        records.push_back(std::move(record));
    }
    ::freeifaddrs(list);
    return records;
}

QStringList AdapterAddressTexts(const std::vector<InterfaceRecord>& interfaces) {
    QStringList texts;
    for (const InterfaceRecord& record : interfaces) {
        if (!record.linkLevel || record.loopback) continue;
        // Tunnels and the like have no six-byte hardware address.
        if (record.hardwareAddress.size() != 6) continue;
        uint8_t address[6];
        std::copy_n(record.hardwareAddress.begin(), 6, address);
        // An all-zero address identifies no machine; such an adapter counts as not answering.
        if (std::all_of(address, address + 6, [](uint8_t b) { return b == 0; })) continue;
        texts << AdapterAddressText(address);
    }
    return texts;
}

QStringList AdapterAddressTexts() { return AdapterAddressTexts(SystemInterfaces()); }
