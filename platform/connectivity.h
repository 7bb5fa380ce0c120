#pragma once
// Stand-in for the system's "is this machine connected" query.
#include <QString>
#include <QStringList>

// True when a non-loopback network interface is up, or when the web server of webBaseUrl is
// this machine (a loopback address, "localhost", our host name or one of our addresses), so a
// centre running on the same machine counts as reachable.
bool IsConnected(const QString& webBaseUrl);

// The rule behind IsConnected, with the machine's state passed in.
struct LocalNetworkState {
    bool nonLoopbackUp = false;  // some non-loopback interface is up and running
    QStringList localAddresses;  // addresses of every interface, loopback included
    QString hostName;            // this machine's host name
};
bool IsConnectedGiven(const QString& webBaseUrl, const LocalNetworkState& state);
LocalNetworkState CurrentNetworkState();
