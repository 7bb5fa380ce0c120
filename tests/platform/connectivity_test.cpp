/*
 * Tests how IsConnectedGiven decides reachability from a centre URL and a snapshot of local
 * network state, using a table of cases, plus one live IsConnected check against a loopback URL.
 */
#include "platform/connectivity.h"

#include <gtest/gtest.h>

namespace {

TEST(Connectivity, LocalCentreOrAnUpInterfaceCountsAsConnected) {
    LocalNetworkState offline;
    offline.localAddresses = {QStringLiteral("127.0.0.1"), QStringLiteral("::1"),
                              QStringLiteral("192.168.7.20")};
    offline.hostName = QStringLiteral("gamebox");
    // The online copy differs only in nonLoopbackUp. The first case shows that any host counts
    // once a non-loopback interface is up. The offline cases show that only loopback, localhost in
    // any case, the host name or one of the listed local addresses count.
    LocalNetworkState online = offline;
    online.nonLoopbackUp = true;

    struct Case {
        const char* url;
        const LocalNetworkState* state;
        bool connected;
    } cases[] = {
        {"http://203.0.113.5:8080", &online, true},
        {"http://127.0.0.1:8080", &offline, true},
        {"http://127.0.0.2", &offline, true},
        {"http://localhost:8080", &offline, true},
        {"http://LOCALHOST", &offline, true},
        {"http://[::1]:8080", &offline, true},
        {"http://gamebox:8080", &offline, true},
        {"http://192.168.7.20:8080", &offline, true},
        {"http://192.168.7.21:8080", &offline, false},
        {"http://centre.example.test", &offline, false},
        {"", &offline, false},
        {"not a url", &offline, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsConnectedGiven(QString::fromLatin1(c.url), *c.state), c.connected) << c.url;
    }
}

TEST(Connectivity, TheStandInCentreOnThisMachineIsAlwaysReachable) {
    EXPECT_TRUE(IsConnected(QStringLiteral("http://127.0.0.1:8080")));
}

}  // namespace
