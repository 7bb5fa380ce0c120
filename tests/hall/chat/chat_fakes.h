#pragma once
// Fakes of chat's seams: the chat link (records what is sent), the room context, the alerts and
// the pane.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "hall/chat/logic/chat_ports.h"
#include "net/message_layouts.h"

namespace chat_fakes {

using namespace hall::chat;

// Placed in events among packet types, so a test can see whether a reconnection came before or
// after a given send.
constexpr int kConnect = -1;  // a reconnection in FakeLink::events

// One flat record wide enough for every body layout that send copies, so tests read any request
// the same way; ints are zeroed, so slots that a layout does not fill read 0.
struct Sent {
    int32_t type = 0;
    std::array<std::string, 5> texts;
    std::array<int32_t, 17> ints{};
};

// Starts up and logged in; tests clear up or logged to drive the reconnect and not-logged-in
// paths.
struct FakeLink : ChatLink {
    bool up = true;
    bool logged = true;
    std::vector<int> events;  // types sent, kConnect for a reconnection
    std::vector<Sent> sent;
    bool loggedIn() const override { return logged; }
    bool chatLinkUp() const override { return up; }
    // Reconnection never fails here: it logs kConnect and brings the link back up.
    bool connectChat() override {
        events.push_back(kConnect);
        up = true;
        return true;
    }
    void dropChat() override { up = false; }
    // The type is recorded for every packet, but texts and ints only for the three body layouts
    // checked below; any other body leaves just the type in Sent.
    void send(net::Packet& request) override {
        events.push_back(request.type);
        Sent s;
        s.type = request.type;
        if (auto* g = dynamic_cast<net::GeneralBody*>(&request)) {
            s.texts = g->texts;
            s.ints = g->ints;
        } else if (auto* j = dynamic_cast<net::SevenIntTwoTextBody*>(&request)) {
            s.texts[0] = j->first;
            s.texts[1] = j->second;
            for (int i = 0; i < 7; ++i) s.ints[i] = j->ints[i];
        } else if (auto* t = dynamic_cast<net::ThreeTextIntBody*>(&request)) {
            for (int i = 0; i < 3; ++i) s.texts[i] = t->texts[i];
            for (int i = 0; i < 5; ++i) s.ints[i] = t->ints[i];
        }
        sent.push_back(s);
    }
    // Only the sent packet types, without the kConnect entries that events holds.
    std::vector<int32_t> types() const {
        std::vector<int32_t> t;
        for (const Sent& s : sent) t.push_back(s.type);
        return t;
    }
};

struct FakeContext : ChatRoomContext {
    int32_t games = 20;
    QList<int32_t> black;
    std::map<QString, int32_t> numbers;
    int32_t ownGamesPlayed() const override { return games; }
    bool blackListed(int32_t n) const override { return black.contains(n); }
    // A name missing from the map yields 0.
    int32_t numberOfName(const QString& name) const override {
        const auto it = numbers.find(name);
        return it == numbers.end() ? 0 : it->second;
    }
};

struct FakeAlerts : ChatAlerts {
    int chimes = 0;
    QStringList notes;
    void chime() override { ++chimes; }
    // Title and text are joined with no separator.
    void notify(const QString& title, const QString& text) override { notes << title + text; }
};

struct FakePane : ChatPaneView {
    QList<StyledLine> lines;
    QString input;
    QStringList boxes;
    void appendLine(const StyledLine& line) override { lines << line; }
    QString inputText() const override { return input; }
    void clearInput() override { input.clear(); }
    void showInformation(const QString& text) override { boxes << text; }
    // Plain text of the newest line, or an empty string when nothing was appended.
    QString last() const { return lines.isEmpty() ? QString() : PlainText(lines.back()); }
};

struct FakePrivateView : PrivateChatView {
    QList<StyledLine> lines;
    // One entry per appended line, the level passed with it.
    QList<int> levels;
    QString input, blockText;
    void appendLine(const StyledLine& line, int level) override {
        lines << line;
        levels << level;
    }
    QString inputText() const override { return input; }
    void clearInput() override { input.clear(); }
    void appendToInput(const QString& t) override { input += t; }
    void clearOutput() override { lines.clear(); }
    void setBlockButtonText(const QString& t) override { blockText = t; }
    void hideFacePicker() override {}
};

}  // namespace chat_fakes
