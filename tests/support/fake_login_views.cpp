/*
 * Records each yes/no question and pops the next scripted answer for it.
 */
#include "tests/support/fake_login_views.h"

namespace test_support {

bool FakeLoginView::askYesNo(const QString& t) {
    questions.push_back(t);
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

}  // namespace test_support
