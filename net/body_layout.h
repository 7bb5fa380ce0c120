#pragma once
// A body layout lists its fields once, in wire order, in a member
//     template <class F> void fields(F& f) { f(value, name); f.list(entries); }
// and BodyLayout runs that one list both to pack and to unpack. A list entry type lists its
// own fields the same way (or is a std::array of numbers).
//
// Texts whose declared count runs past length: a layout chooses for its own (top-level) texts
// whether the field stays empty and reading goes on (the final position decides) or the unpack
// fails at once; a text inside a list entry always fails the unpack at once. A list stops with
// false as soon as an entry ends past length, so a huge declared count never reads beyond the
// received bytes or the buffer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/packet.h"

namespace net {

enum class TextOverrun { KeepEmpty, Refuse };

namespace body_detail {

// Writes each field at the packet's cursor.
class FieldWriter {
  public:
    explicit FieldWriter(Packet& p) : p_(p) {}

    template <class... Fs>
    requires(sizeof...(Fs) > 1) void operator()(Fs&... fs) { ((*this)(fs), ...); }
    void operator()(int32_t& v) { p_.putInt32(v); }
    void operator()(int16_t& v) { p_.putInt16(v); }
    void operator()(uint8_t& v) { p_.putByte(v); }
    void operator()(std::string& v) { p_.putText(v); }
    template <class T, size_t N>
    void operator()(std::array<T, N>& values) {
        for (T& v : values) (*this)(v);
    }
    template <class Entry>
    requires requires(Entry& e, FieldWriter& w) { e.fields(w); }
    void operator()(Entry& entry) { entry.fields(*this); }
    // uint16 count, then the entries. A list too long for the count cannot fit the buffer
    // anyway; its entries push length past the wire size, which the sender's fitsWire() refuses.
    template <class Entry>
    void list(std::vector<Entry>& entries) {
        p_.putUInt16(static_cast<uint16_t>(entries.size() > 0xFFFF ? 0xFFFF : entries.size()));
        for (Entry& e : entries) (*this)(e);
    }

  private:
    Packet& p_;
};

// Reads each field at the packet's cursor; after the first failure it reads nothing more.
class FieldReader {
  public:
    FieldReader(Packet& p, TextOverrun overrun)
        : p_(p), refuseOverrun_(overrun == TextOverrun::Refuse) {}

    bool failed() const { return failed_; }

    template <class... Fs>
    requires(sizeof...(Fs) > 1) void operator()(Fs&... fs) { ((*this)(fs), ...); }
    void operator()(int32_t& v) {
        if (!failed_) v = p_.getInt32();
    }
    void operator()(int16_t& v) {
        if (!failed_) v = p_.getInt16();
    }
    void operator()(uint8_t& v) {
        if (!failed_) v = p_.getByte();
    }
    void operator()(std::string& v) {
        if (!failed_ && !p_.getText(v) && refuseOverrun_) failed_ = true;
    }
    template <class T, size_t N>
    void operator()(std::array<T, N>& values) {
        for (T& v : values) (*this)(v);
    }
    template <class Entry>
    requires requires(Entry& e, FieldReader& r) { e.fields(r); }
    void operator()(Entry& entry) { entry.fields(*this); }
    // The list is emptied first; entries are appended while they lie within the received bytes.
    template <class Entry>
    void list(std::vector<Entry>& entries) {
        entries.clear();
        if (failed_) return;
        const int count = p_.getUInt16();
        const bool outer = refuseOverrun_;
        refuseOverrun_ = true;  // a text inside a list entry that does not fit ends the unpack
        for (int i = 0; i < count && !failed_; ++i) {
            Entry e{};
            (*this)(e);
            if (failed_ || !p_.bodyFits()) {
                failed_ = true;
                break;
            }
            entries.push_back(std::move(e));
        }
        refuseOverrun_ = outer;
    }

  private:
    Packet& p_;
    bool refuseOverrun_;
    bool failed_ = false;
};

// Empties the lists of a layout (an unpack starts from empty lists even when the header fails).
struct ListClearer {
    template <class... Fs>
    void operator()(Fs&...) {}
    template <class Entry>
    void list(std::vector<Entry>& entries) {
        entries.clear();
    }
};

}  // namespace body_detail

// Self: the layout (with its fields() list); Base: Packet, or a layout whose fields come first
// and are written and read by that layout's own code.
template <class Self, class Base = Packet, TextOverrun kOverrun = TextOverrun::KeepEmpty>
class BodyLayout : public Base {
  public:
    // Base header (and base fields), the fields in wire order, then length = cursor.
    void packHeader() override {
        Base::packHeader();
        body_detail::FieldWriter writer(*this);
        self().fields(writer);
        this->length = this->cursor;
    }
    // Base header (false if short) and base fields, then the fields; true when the whole body
    // lay within the received bytes.
    bool unpackHeader() override {
        body_detail::ListClearer clearer;
        self().fields(clearer);
        if (!Base::unpackHeader()) return false;
        body_detail::FieldReader reader(*this, kOverrun);
        self().fields(reader);
        return !reader.failed() && this->bodyFits();
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace net
