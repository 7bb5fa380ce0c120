#pragma once
// The twenty body layouts. Each is a Packet that lists its fields once, in wire order, in
// fields(); packHeader() writes the header and then those fields, unpackHeader() reads them
// back (net/body_layout.h). Texts are GBK bytes.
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

#include "net/body_layout.h"

namespace net {

class IntBody : public BodyLayout<IntBody> {
  public:
    int32_t value = 0;
    template <class F>
    void fields(F& f) {
        f(value);
    }
};

class TwoTextBody : public BodyLayout<TwoTextBody, Packet, TextOverrun::Refuse> {
  public:
    std::string first, second;
    template <class F>
    void fields(F& f) {
        f(first, second);
    }
};

class TwoIntBody : public BodyLayout<TwoIntBody> {
  public:
    int32_t first = 0, second = 0;
    template <class F>
    void fields(F& f) {
        f(first, second);
    }
};

// Field meanings differ per message: see the message definitions in net/messages/.
class UserRecordBody : public BodyLayout<UserRecordBody> {
  public:
    std::string t1;
    uint8_t b1 = 0, b2 = 0;
    int32_t i1 = 0;
    std::string t2, t3, t4, t5, t6, t7, t8, t9, t10;
    template <class F>
    void fields(F& f) {
        f(t1, b1, b2, i1, t2, t3, t4, t5, t6, t7, t8, t9, t10);
    }
};

struct UserEntry {
    std::array<int32_t, 13> ints{};
    uint8_t vip = 0;
    int32_t extra = 0;
    std::string name, title, text3;
    bool operator==(const UserEntry&) const = default;
    template <class F>
    void fields(F& f) {
        f(ints, vip, extra, name, title, text3);
    }
};

class UserListBody : public BodyLayout<UserListBody> {
  public:
    int32_t first = 0, second = 0;
    std::vector<UserEntry> entries;
    template <class F>
    void fields(F& f) {
        f(first, second);
        f.list(entries);
    }
};

class SevenIntTextBody : public BodyLayout<SevenIntTextBody> {
  public:
    std::array<int32_t, 7> ints{};
    std::string text;
    template <class F>
    void fields(F& f) {
        f(ints, text);
    }
};

class SevenIntTwoTextBody : public BodyLayout<SevenIntTwoTextBody> {
  public:
    std::array<int32_t, 7> ints{};
    std::string first, second;
    template <class F>
    void fields(F& f) {
        f(ints, first, second);
    }
};

class TwoTextNineIntBody : public BodyLayout<TwoTextNineIntBody> {
  public:
    std::string first, second;
    std::array<int32_t, 9> ints{};
    uint8_t flag = 0;
    template <class F>
    void fields(F& f) {
        f(first, second, ints, flag);
    }
};

// A fresh general body has i12 = 0 and i13 = 1 (ints[11], ints[12]); senders that mean
// otherwise set them.
class GeneralBody : public BodyLayout<GeneralBody> {
  public:
    GeneralBody() { ints[12] = 1; }
    std::array<std::string, 5> texts;
    std::array<int32_t, 17> ints{};
    template <class F>
    void fields(F& f) {
        f(texts, ints);
    }
};

class WideIntTextBody : public BodyLayout<WideIntTextBody> {
  public:
    std::array<int32_t, 22> ints{};
    std::string text;
    template <class F>
    void fields(F& f) {
        f(ints, text);
    }
};

class SixIntBody : public BodyLayout<SixIntBody> {
  public:
    std::array<int32_t, 6> ints{};
    template <class F>
    void fields(F& f) {
        f(ints);
    }
};

class ThreeTextIntBody : public BodyLayout<ThreeTextIntBody> {
  public:
    std::array<std::string, 3> texts;
    std::array<int32_t, 5> ints{};
    template <class F>
    void fields(F& f) {
        f(texts, ints);
    }
};

class ShortRecordListBody : public BodyLayout<ShortRecordListBody> {
  public:
    std::vector<std::array<int16_t, 5>> entries;
    template <class F>
    void fields(F& f) {
        f.list(entries);
    }
};

struct TwoIntTwoTextEntry {
    int32_t first = 0, second = 0;
    std::string textA, textB;
    bool operator==(const TwoIntTwoTextEntry&) const = default;
    template <class F>
    void fields(F& f) {
        f(first, second, textA, textB);
    }
};

class TwoIntTwoTextListBody : public BodyLayout<TwoIntTwoTextListBody> {
  public:
    std::vector<TwoIntTwoTextEntry> entries;
    template <class F>
    void fields(F& f) {
        f.list(entries);
    }
};

class FiveIntTextBody : public BodyLayout<FiveIntTextBody> {
  public:
    std::array<int32_t, 5> ints{};
    std::string text;
    template <class F>
    void fields(F& f) {
        f(ints, text);
    }
};

class ServerAuthBody : public BodyLayout<ServerAuthBody> {
  public:
    uint8_t clientKind = 0;
    std::string accountName, password;
    template <class F>
    void fields(F& f) {
        f(clientKind, accountName, password);
    }
};

// The login request: the three fields of ServerAuthBody (same code), then its own.
class HallAuthBody : public BodyLayout<HallAuthBody, ServerAuthBody> {
  public:
    int32_t lockToMachine = 0;
    std::vector<std::string> machineAddresses;  // "0A1B2C3D4E5F\n" each
    template <class F>
    void fields(F& f) {
        f(lockToMachine);
        f.list(machineAddresses);
    }
};

class IntListBody : public BodyLayout<IntListBody> {
  public:
    std::vector<int32_t> values;
    template <class F>
    void fields(F& f) {
        f.list(values);
    }
};

struct IdNameEntry {
    int32_t id = 0, value = 0;
    std::string name;
    bool operator==(const IdNameEntry&) const = default;
    template <class F>
    void fields(F& f) {
        f(id, value, name);
    }
};

class IdNameListBody : public BodyLayout<IdNameListBody> {
  public:
    int32_t first = 0, second = 0;
    std::vector<IdNameEntry> entries;
    template <class F>
    void fields(F& f) {
        f(first, second);
        f.list(entries);
    }
};

class TwoIntTextBody : public BodyLayout<TwoIntTextBody, Packet, TextOverrun::Refuse> {
  public:
    int32_t first = 0, second = 0;
    std::string text;
    template <class F>
    void fields(F& f) {
        f(first, second, text);
    }
};

}  // namespace net
