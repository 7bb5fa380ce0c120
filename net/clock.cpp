#include "net/clock.h"

#include <chrono>

namespace net {
namespace {

class SteadyMsClock final : public Clock {
  public:
    int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

Clock& SteadyClock() {
    static SteadyMsClock clock;  // stateless, so sharing it between threads is safe
    return clock;
}

}  // namespace net
