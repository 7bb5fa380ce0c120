#pragma once
// The schema as an ordered list of steps: step i takes user_version i to i + 1. Steps are
// only ever appended; a shipped step never changes.
#include <string>
#include <vector>

namespace centre {

const std::vector<std::string>& SchemaMigrations();

}  // namespace centre
