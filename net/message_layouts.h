#pragma once
// The twenty body layouts. Each is a Packet whose packHeader() writes the header and then its
// fields in wire order, and whose unpackHeader() reads them back. Texts are GBK bytes.
//
// A text whose declared count runs past length is handled per layout:
//  - TwoTextBody, TwoIntTextBody: the unpack fails at once;
//  - list layouts: a text inside a list entry makes the unpack fail at once;
//  - every other text: the field stays empty, the cursor stays just after the count, reading
//    goes on and the final position decides.
// A list unpack stops with false as soon as an entry ends past length, so a huge declared
// count never reads beyond the received bytes or the buffer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet.h"

namespace net {

class IntBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    int32_t value = 0;
};

class TwoTextBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::string first, second;
};

class TwoIntBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    int32_t first = 0, second = 0;
};

class UserRecordBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::string t1;
    uint8_t b1 = 0, b2 = 0;
    int32_t i1 = 0;
    std::string t2, t3, t4, t5, t6, t7, t8, t9, t10;
};

struct UserEntry {
    std::array<int32_t, 13> ints{};
    uint8_t vip = 0;
    int32_t extra = 0;
    std::string name, title, text3;
    bool operator==(const UserEntry&) const = default;
};

class UserListBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    int32_t first = 0, second = 0;
    std::vector<UserEntry> entries;
};

class SevenIntTextBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::array<int32_t, 7> ints{};
    std::string text;
};

class SevenIntTwoTextBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::array<int32_t, 7> ints{};
    std::string first, second;
};

class TwoTextNineIntBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::string first, second;
    std::array<int32_t, 9> ints{};
    uint8_t flag = 0;
};

class GeneralBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::array<std::string, 5> texts;
    std::array<int32_t, 17> ints{};
};

class WideIntTextBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::array<int32_t, 22> ints{};
    std::string text;
};

class SixIntBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::array<int32_t, 6> ints{};
};

class ThreeTextIntBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::array<std::string, 3> texts;
    std::array<int32_t, 5> ints{};
};

class ShortRecordListBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::vector<std::array<int16_t, 5>> entries;
};

struct TwoIntTwoTextEntry {
    int32_t first = 0, second = 0;
    std::string textA, textB;
    bool operator==(const TwoIntTwoTextEntry&) const = default;
};

class TwoIntTwoTextListBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::vector<TwoIntTwoTextEntry> entries;
};

class FiveIntTextBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::array<int32_t, 5> ints{};
    std::string text;
};

class ServerAuthBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    uint8_t clientKind = 0;
    std::string accountName, password;
};

// The login request: the three fields of ServerAuthBody (same code), then its own.
class HallAuthBody : public ServerAuthBody {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    int32_t lockToMachine = 0;
    std::vector<std::string> machineAddresses;  // "0A1B2C3D4E5F\n" each
};

class IntListBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    std::vector<int32_t> values;
};

struct IdNameEntry {
    int32_t id = 0, value = 0;
    std::string name;
    bool operator==(const IdNameEntry&) const = default;
};

class IdNameListBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    int32_t first = 0, second = 0;
    std::vector<IdNameEntry> entries;
};

class TwoIntTextBody : public Packet {
  public:
    void packHeader() override;
    bool unpackHeader() override;
    int32_t first = 0, second = 0;
    std::string text;
};

}  // namespace net
