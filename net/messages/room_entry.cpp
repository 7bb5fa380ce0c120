#include "net/messages/room_entry.h"

namespace net::room_entry {

Msg31 ToLayout(const EnterRequest& request) {
    Msg31 layout;
    layout.userNumber = request.userNumber;
    layout.ints = {request.gender, kEnterRequestMarker, request.server, request.room, 0, 0,
                   request.face};
    layout.first = request.accountName;
    layout.second = request.password;
    return layout;
}

EnterRequest FromLayout(const SevenIntTwoTextBody& layout) {
    return {layout.userNumber, layout.ints[0], layout.ints[2], layout.ints[3],
            layout.ints[6],    layout.first,   layout.second};
}

Msg69 ToLayout(const EnterResult& result) {
    Msg69 layout;
    layout.first = result.first;
    layout.second = result.second;
    layout.text = result.text;
    return layout;
}

EnterResult FromLayout(const TwoIntTextBody& layout) {
    return {layout.first, layout.second, layout.text};
}

Msg68 ToLayout(const RoomCountUpdate& u) {
    Msg68 layout;
    layout.ints = {u.server, u.room, u.total, u.roomCount, u.userNumber, u.userLeft};
    return layout;
}

RoomCountUpdate FromLayout(const SixIntBody& layout) {
    const auto& i = layout.ints;
    return {i[0], i[1], i[2], i[3], i[4], i[5]};
}

Msg122 ToLayout(const StoredSettings& settings) {
    Msg122 layout;
    for (int i = 0; i < 3; ++i) layout.ints[kFirstSettingsFlag + i] = settings.flags[i];
    layout.texts[0] = settings.text;
    return layout;
}

StoredSettings SettingsFromLayout(const GeneralBody& layout) {
    StoredSettings settings;
    for (int i = 0; i < 3; ++i) settings.flags[i] = layout.ints[kFirstSettingsFlag + i];
    settings.text = layout.texts[0];
    return settings;
}

Msg64 ToLayout(const GameStartOrder& start) {
    Msg64 layout;
    layout.ints[0] = start.table;
    layout.ints[1] = start.seat;
    layout.ints[2] = start.server;
    layout.ints[3] = start.room;
    return layout;
}

GameStartOrder StartFromLayout(const GeneralBody& layout) {
    return {layout.ints[0], layout.ints[1], layout.ints[2], layout.ints[3]};
}

namespace {
template <class M>
M ValueRequest(int32_t userNumber, int32_t value) {
    M m;
    m.userNumber = userNumber;
    m.value = value;
    return m;
}
}  // namespace

Msg41 LeaveRequest(int32_t userNumber) { return ValueRequest<Msg41>(userNumber, userNumber); }
AskCountsFirst AskCountsFirstRequest(int32_t userNumber) {
    return ValueRequest<AskCountsFirst>(userNumber, 0);
}
AskCounts AskCountsRequest(int32_t userNumber) { return ValueRequest<AskCounts>(userNumber, 0); }

}  // namespace net::room_entry
