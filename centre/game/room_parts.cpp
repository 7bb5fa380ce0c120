#include "centre/game/room_parts.h"

namespace centre {
namespace {

// Cuts `items` into runs whose packed message fits the wire buffer: each run is packed as it
// grows, and the item that makes it overflow starts the next run. An item too big to fit on
// its own is dropped rather than sent in a record the peer could not take.
template <class Message, class Item, class Build>
std::vector<Message> Cut(const std::vector<Item>& items, Build build) {
    std::vector<Message> parts;
    std::vector<Item> run;
    auto fits = [&](const std::vector<Item>& candidate) {
        Message m = build(candidate, static_cast<int32_t>(parts.size()) + 1);
        m.packHeader();
        return m.fitsWire();
    };
    for (const Item& item : items) {
        run.push_back(item);
        if (fits(run)) continue;
        run.pop_back();
        if (!run.empty()) parts.push_back(build(run, static_cast<int32_t>(parts.size()) + 1));
        run = {item};
        if (!fits(run)) run.clear();
    }
    if (!run.empty() || parts.empty())
        parts.push_back(build(run, static_cast<int32_t>(parts.size()) + 1));
    return parts;
}

}  // namespace

std::vector<net::Msg55> UserListParts(const std::vector<net::room::RoomUserEntry>& users) {
    return Cut<net::Msg55>(users,
                           [](const std::vector<net::room::RoomUserEntry>& run, int32_t part) {
                               return net::room::ToLayout(net::room::RoomUsers{part, run});
                           });
}

std::vector<net::Msg78> GangParts(const std::vector<net::room::GangEntry>& gangs) {
    return Cut<net::Msg78>(gangs, [](const std::vector<net::room::GangEntry>& run, int32_t) {
        return net::room::ToLayout(run);
    });
}

std::vector<net::Msg43> PasswordParts(const std::vector<net::room::TablePassword>& passwords) {
    return Cut<net::Msg43>(passwords, [](const std::vector<net::room::TablePassword>& run,
                                         int32_t) { return net::room::ToLayout(run); });
}

}  // namespace centre
