#pragma once
// The online-count pages (message 102) collected until the last one has come.
#include <vector>

#include "hall/lobby/logic/lobby_tree_model.h"
#include "net/messages/lobby.h"

namespace hall::lobby {

class CountPages {
  public:
    // Page 1 starts a new collection; a sequence that does not start with page 1 is appended
    // to what was there. True when this page's number equals the page count: the list is
    // complete.
    bool add(const net::lobby::CountPageValues& page);
    const std::vector<CountEntry>& entries() const { return entries_; }

  private:
    std::vector<CountEntry> entries_;
};

}  // namespace hall::lobby
