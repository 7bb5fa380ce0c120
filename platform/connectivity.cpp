/*
 * Collects the host name and the IPv4 and IPv6 addresses of the local interfaces, then decides
 * whether a web address counts as reachable. Any non-loopback interface that is up counts as
 * connected. Otherwise only a host that names this machine does. IsConnectedGiven takes the state
 * as a parameter, so it can judge any given state.
 */
#include "platform/connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <QHostAddress>
#include <QUrl>

LocalNetworkState CurrentNetworkState() {
    LocalNetworkState state;
    // Passing one byte less than the buffer keeps a terminating zero even when the name is cut
    // short.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) state.hostName = QString::fromLocal8Bit(host);
    ifaddrs* list = nullptr;
    // On failure the state holds at most the host name, with no addresses and nonLoopbackUp false.
    if (::getifaddrs(&list) != 0) return state;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        QHostAddress address(it->ifa_addr);
        state.localAddresses << address.toString();
        const bool up = (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING);
        if (up && !(it->ifa_flags & IFF_LOOPBACK)) state.nonLoopbackUp = true;
    }
    ::freeifaddrs(list);
    return state;
}

bool IsConnectedGiven(const QString& webBaseUrl, const LocalNetworkState& state) {
    if (state.nonLoopbackUp) return true;
    const QString host = QUrl(webBaseUrl).host();
    if (host.isEmpty()) return false;
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0) return true;
    if (!state.hostName.isEmpty() && host.compare(state.hostName, Qt::CaseInsensitive) == 0) {
        return true;
    }
    QHostAddress address;
    if (!address.setAddress(host)) return false;  // a name we would have to resolve: not local
    if (address.isLoopback()) return true;
    for (const QString& local : state.localAddresses) {
        // TolerantConversion lets an IPv4 address match its IPv4-mapped IPv6 form.
        if (QHostAddress(local).isEqual(address, QHostAddress::TolerantConversion)) return true;
    }
    return false;
}

bool IsConnected(const QString& webBaseUrl) {
    return IsConnectedGiven(webBaseUrl, CurrentNetworkState());
}
