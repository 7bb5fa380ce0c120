#pragma once
// The private-chat block list in NoTalk.ini: one section per own user name, in it one key per
// blocked partner's user number with the value "1". A key that is absent or 0 is not blocked.
// Every change rewrites the file whole beside it and renames it over the old one, so a crash
// leaves either the old list or the new one.
#include <QString>
#include <cstdint>

namespace hall::chat {

class NoTalkList {
  public:
    NoTalkList(QString path, QString ownName);

    bool blocked(int32_t partner) const;
    // Writes "1" for the partner (false when the file could not be written).
    bool block(int32_t partner);
    // Removes the partner's key.
    bool unblock(int32_t partner);

  private:
    QString path_;
    std::string section_;  // the own name in GBK
};

}  // namespace hall::chat
