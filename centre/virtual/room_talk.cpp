/*
 * Keeps one chat link per room visit and speaks on a timer. join records who and where the player
 * is, then connects to the chat port. On connect it sends the join message tagged with roomSlot_
 * and schedules the first line. Incoming packets are only checked for their route slot. sayLine
 * picks a line through pick_, converts it to GBK, sends it with the slot and reschedules.
 * generation_ rises on every leave, loss and schedule, so a timer completion left from an earlier
 * schedule does nothing.
 */
#include "centre/virtual/room_talk.h"

#include <array>

#include "centre/virtual/virtual_player.h"
#include "net/gbk.h"
#include "net/messages/chat.h"

namespace centre::virt {
namespace chat = net::chat;

std::span<const std::string_view> RoomTalkLines() {
    static constexpr std::array<std::string_view, 10> kLines = {
        "大家好！",       "有人一起玩吗？", "今天手气不错。", "再来一局吧。",   "加油加油！",
        "哈哈，运气真好", "慢慢来，别着急", "这把看我的！",   "谢谢大家陪我玩", "休息一下再来"};
    // The array is static, so the returned span stays valid for the whole program.
    return kLines;
}

RoomTalk::RoomTalk(asio::io_context& loop, CrowdStats& stats, uint8_t roomSlot,
                   std::function<Millis()> pause, std::function<size_t(size_t)> pick)
    : loop_(loop),
      stats_(stats),
      roomSlot_(roomSlot),
      pause_(std::move(pause)),
      pick_(std::move(pick)),
      timer_(loop) {}

RoomTalk::~RoomTalk() { leave(); }

void RoomTalk::join(const Identity& me, const PlayerPlace& place) {
    leave();
    // leave() has already run, so with no chat port any earlier link is closed and nothing new
    // starts.
    if (place.chatPort <= 0) return;
    number_ = me.number;
    nickname_ = me.nickname;
    game_ = place.game;
    server_ = place.serverId;
    room_ = place.room;
    // The request is captured by value in the connected callback because me and place are
    // references that may not outlive join.
    const chat::Join request{me.number, me.gender,      place.serverId, place.room,
                             me.face,   me.accountName, me.password};
    link_ = std::make_shared<ClientLink>(
        loop_, ClientLink::Events{[this, request] {
                                      net::Msg1501 message = chat::ToLayout(request);
                                      message.routeSlot = roomSlot_;
                                      link_->send(message);
                                      scheduleLine();
                                  },
                                  [this](const net::Packet& p) {
                                      if (p.routeSlot != roomSlot_) ++stats_.misrouted;
                                  },
                                  [this](std::error_code) {
                                      // Quiet until the next room entry joins again.
                                      ++stats_.linksLost;
                                      // Resetting link_ here is allowed because the link's own
                                      // handler holds a shared_ptr to it until the callback
                                      // returns.
                                      link_.reset();
                                      ++generation_;
                                      timer_.cancel();
                                  }});
    link_->connect(place.server, place.chatPort, place.from ? &*place.from : nullptr);
}

void RoomTalk::leave() {
    // Bumping the generation also silences a wait that has already finished but whose handler has
    // not yet run.
    ++generation_;
    timer_.cancel();
    if (link_) link_->close();
    link_.reset();
}

void RoomTalk::scheduleLine() {
    // Each schedule takes a new generation, so only the newest wait can speak.
    const uint64_t generation = ++generation_;
    timer_.expires_after(pause_());
    // The timer is cancelled before this object goes, so `this` is alive whenever the wait ends
    // without an error.
    timer_.async_wait([this, generation](std::error_code ec) {
        if (ec || generation != generation_ || !link_) return;
        sayLine();
    });
}

void RoomTalk::sayLine() {
    const auto lines = RoomTalkLines();
    chat::RoomLine line;
    line.sender = number_;
    line.name = nickname_;
    // pick_ must return an index below the list size; with the ten lines, pick_(10) returning 3
    // sends the fourth line.
    line.text = net::Utf8ToGbk(lines[pick_(lines.size())]);
    line.game = game_;
    line.colour = chat::kOrdinaryLineColour;
    line.server = server_;
    line.room = room_;
    net::Msg1503 message = chat::ToRoomLine(line);
    message.routeSlot = roomSlot_;
    // Only accepted sends are counted, but the next line is scheduled either way, until leave or a
    // lost link stops it.
    if (link_->send(message)) ++stats_.chatLines;
    scheduleLine();
}

}  // namespace centre::virt
