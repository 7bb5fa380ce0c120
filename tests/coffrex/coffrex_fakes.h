#pragma once
// A recording hub and a helper to hand the controllers packets as the receiving thread would.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "coffrex/app/logic/service_requests.h"
#include "net/message_catalogue.h"

namespace coffrex_test {

class RecordingSink : public coffrex::RequestSink {
  public:
    void Send(net::Packet& request) override;
    // The requests in the order sent, packed as they would travel (before enciphering).
    std::vector<net::Packet> sent;

    template <class Msg>
    std::optional<Msg> last() const {
        if (sent.empty()) return std::nullopt;
        return net::UnpackAs<Msg>(sent.back());
    }
    std::vector<int32_t> types() const;
};

// A packed reply as the receiving thread hands it over: header read, body still in the buffer.
net::Packet Received(net::Packet& reply);
inline net::Packet Received(net::Packet&& reply) { return Received(reply); }

// A scripted message view: records what it shows, answers questions from a queue (yes when
// the queue is empty).
struct ScriptedMessages {
    QStringList shown;
    QStringList asked;
    std::vector<bool> answers;
    void show(const QString& text) { shown << text; }
    bool ask(const QString& question) {
        asked << question;
        if (answers.empty()) return true;
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

}  // namespace coffrex_test
