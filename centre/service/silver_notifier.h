#pragma once
// Tells a user's hall that the wallet's silver changed (message 101 on the hall's game link).
// The service server calls it after every committed change of a wallet; whoever holds the
// hall links (the game servers) implements it. Loop thread only.
#include <cstdint>

namespace centre {

class SilverNotifier {
  public:
    virtual ~SilverNotifier() = default;
    virtual void notifySilver(int32_t userNumber, int64_t silver) = 0;
};

// For a centre without hall links to tell.
class NoSilverNotifier : public SilverNotifier {
  public:
    void notifySilver(int32_t, int64_t) override {}
};

}  // namespace centre
