// Unpacks arbitrary received bytes (already deciphered) with every layout, and with the layout
// the header's type picks, as a receiving window does. Whatever unpacks must pack back to the
// very bytes it was read from, and those must unpack again to the same message.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "net/messages.h"
#include "net/packet.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

template <class Layout>
void RoundTrip(const net::Packet& received) {
    std::optional<Layout> first = net::UnpackAs<Layout>(received);
    if (!first) return;
    Require(first->cursor >= net::kHeaderSize && first->cursor <= first->length);
    const int consumed = first->cursor;
    first->packHeader();
    // Every field writes what it read: a text that did not fit was read as its count only
    // and is written back as an empty text.
    Require(first->length == consumed && first->fitsWire());

    net::Packet repacked;
    std::memcpy(repacked.wire, first->wire, size_t(first->length));
    repacked.length = first->length;
    std::optional<Layout> second = net::UnpackAs<Layout>(repacked);
    Require(second.has_value());
    second->packHeader();
    Require(second->length == first->length &&
            std::memcmp(second->wire, first->wire, size_t(first->length)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > size_t(net::kWireSize)) return -1;  // no frame longer than the buffer is accepted
    net::Packet received;
    std::memcpy(received.wire, data, size);
    received.length = int(size);

#define NET_FUZZ_LAYOUT(L) RoundTrip<net::L>(received);
    NET_LAYOUT_LIST(NET_FUZZ_LAYOUT)
#undef NET_FUZZ_LAYOUT

    if (received.unpackHeader()) {
        if (std::unique_ptr<net::Packet> message = net::MakeLayoutFor(received.type)) {
            message->copyReceived(received);
            if (message->unpackHeader()) Require(message->cursor <= message->length);
        }
    }
    return 0;
}
