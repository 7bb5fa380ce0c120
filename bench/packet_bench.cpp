// The packet path around the cipher: pack + encipher on the sending side, decipher + unpack
// on the receiving side, for a heartbeat (24 bytes on the wire) and a user list that fills
// the whole 1000-byte wire buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "net/messages.h"
#include "net/packet.h"

namespace {

net::TwoIntBody Heartbeat() {
    net::TwoIntBody m;
    m.type = net::msg::kHeartbeat;
    m.userNumber = 700123;
    m.first = 12 * 1000 + 3;
    m.second = 4100;
    return m;
}

// A room's user list grown entry by entry until the next would not fit, then padded with
// text so that the packed message is exactly the wire size.
net::UserListBody FullUserList() {
    net::UserListBody m;
    m.type = 55;
    m.userNumber = 700123;
    m.first = 1;
    m.second = 2;
    for (int i = 0;; ++i) {
        net::UserEntry e;
        for (int k = 0; k < 13; ++k) e.ints[k] = i * 100 + k;
        e.vip = uint8_t(i % 5);
        e.name = "player" + std::to_string(i);
        e.title = "title";
        m.entries.push_back(e);
        m.packHeader();
        if (m.length > net::kWireSize) {
            m.entries.pop_back();
            break;
        }
    }
    m.packHeader();
    m.entries.back().text3.append(size_t(net::kWireSize - m.length), 'x');
    m.packHeader();
    return m;
}

template <class Layout>
void PackAndEncipher(benchmark::State& state, Layout m) {
    m.packHeader();
    if (!m.fitsWire()) {
        state.SkipWithError("message does not fit the wire buffer");
        return;
    }
    for (auto _ : state) {
        m.packHeader();
        m.encipher();
        benchmark::DoNotOptimize(m.wire);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * m.length);
    state.SetLabel(std::to_string(m.length) + " bytes");
}

// As a receiving thread and then the receiving window do it: a fresh packet takes the frame's
// payload, is deciphered and its header read; the window then unpacks the layout from it.
template <class Layout>
void DecipherAndUnpack(benchmark::State& state, Layout m) {
    m.packHeader();
    m.encipher();
    const int length = m.length;
    for (auto _ : state) {
        net::Packet received;
        std::memcpy(received.wire, m.wire, size_t(length));
        received.length = length;
        received.decipher();
        if (!received.unpackHeader()) state.SkipWithError("header did not unpack");
        auto body = net::UnpackAs<Layout>(received);
        if (!body) state.SkipWithError("body did not unpack");
        benchmark::DoNotOptimize(body);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * length);
    state.SetLabel(std::to_string(length) + " bytes");
}

BENCHMARK_CAPTURE(PackAndEncipher, heartbeat, Heartbeat());
BENCHMARK_CAPTURE(PackAndEncipher, full_user_list, FullUserList());
BENCHMARK_CAPTURE(DecipherAndUnpack, heartbeat, Heartbeat());
BENCHMARK_CAPTURE(DecipherAndUnpack, full_user_list, FullUserList());

}  // namespace
