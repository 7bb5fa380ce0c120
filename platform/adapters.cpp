#include "platform/adapters.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

QString AdapterAddressText(const uint8_t (&address)[6]) {
    return QString::asprintf("%02X%02X%02X%02X%02X%02X\n", address[0], address[1], address[2],
                             address[3], address[4], address[5]);
}

QStringList AdapterAddressTexts() {
    QStringList texts;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return texts;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET) continue;
        if (it->ifa_flags & IFF_LOOPBACK) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
        if (link->sll_halen != 6) continue;  // tunnels and the like have no hardware address
        uint8_t address[6];
        std::copy_n(link->sll_addr, 6, address);
        // An all-zero address identifies no machine; such an adapter counts as not answering.
        if (std::all_of(address, address + 6, [](uint8_t b) { return b == 0; })) continue;
        texts << AdapterAddressText(address);
    }
    ::freeifaddrs(list);
    return texts;
}
