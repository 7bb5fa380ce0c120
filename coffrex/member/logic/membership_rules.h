#pragma once
// Which member tiers the page offers for the user's current tier, and what buying one means.
// Choices: 0 blue, 1 yellow, 2 red, 3 the fourth tier (never offered); tiers 0 to 4.
#include <QString>

namespace coffrex::member {

enum class Action { kNone = 0, kJoin = 1, kRenew = 2, kUpgrade = 3 };

constexpr int kChoices = 4;

// Whether choice `choice` (0 to 2) may be picked at current tier `tier`.
bool ChoiceEnabled(int tier, int choice);
// The choice the page starts on for the current tier.
int InitialChoice(int tier);
// The action of buying `choice` at `tier`; kNone where the table says the previous one stays.
Action ActionFor(int tier, int choice);
// The purchase button's caption: "会员加入", "会员延期", "会员升级", or "加入会员" before any.
QString ActionCaption(Action action);

}  // namespace coffrex::member
