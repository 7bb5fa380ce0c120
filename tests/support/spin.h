#pragma once
// Runs the event loop until a condition holds or the deadline passes.
#include <functional>

namespace test_support {

// True when `condition` held before `timeoutMs` ran out.
bool SpinUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

}  // namespace test_support
