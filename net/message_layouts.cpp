/*
 * Hand-writes the wire encoding of each body layout. Every packHeader writes the base header and
 * then the fields in the order the layout's fields() lists them, and every unpackHeader reads them
 * back in that same order. The local helpers write a list count, write or read a fixed array of
 * int32 values, and read a text that may overrun. Pack and unpack of one layout must stay mirror
 * images: changing the order or width of a field in only one of them shifts every later field on
 * the wire.
 */
#include "net/message_layouts.h"

namespace net {

namespace {

// List counts are uint16 on the wire. A list too long for that cannot fit the buffer anyway;
// its entries push length past kWireSize, which the sender's fitsWire() check refuses.
template <class List>
void PutCount(Packet& p, const List& list) {
    p.putUInt16(static_cast<uint16_t>(list.size() > 0xFFFF ? 0xFFFF : list.size()));
}

template <size_t N>
void PutInts(Packet& p, const std::array<int32_t, N>& ints) {
    // Writes the elements in index order, ints[0] first, with no count before them; the receiver
    // takes N from its own array type.
    for (int32_t v : ints) p.putInt32(v);
}

template <size_t N>
void GetInts(Packet& p, std::array<int32_t, N>& ints) {
    for (int32_t& v : ints) v = p.getInt32();
}

// A text that does not fit stays empty and reading goes on (the final position decides).
void GetLenient(Packet& p, std::string& text) { p.getText(text); }

}  // namespace

// Each packHeader: base header, the fields in wire order, then length = cursor.
// Each unpackHeader: base header (false if short), the fields, then bodyFits().

void IntBody::packHeader() {
    Packet::packHeader();
    putInt32(value);
    // Setting length from the cursor after the last field makes the declared length cover exactly
    // the body written; every packHeader ends this way for that reason.
    length = cursor;
}

bool IntBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    value = getInt32();
    return bodyFits();
}

void TwoTextBody::packHeader() {
    Packet::packHeader();
    putText(first);
    putText(second);
    length = cursor;
}

bool TwoTextBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    // The || stops at the first failing text, so second is not read when first overruns; this
    // layout refuses overruns, unlike the lenient ones.
    if (!getText(first) || !getText(second)) return false;
    return bodyFits();
}

void TwoIntBody::packHeader() {
    Packet::packHeader();
    putInt32(first);
    putInt32(second);
    length = cursor;
}

bool TwoIntBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    first = getInt32();
    second = getInt32();
    return bodyFits();
}

void UserRecordBody::packHeader() {
    Packet::packHeader();
    putText(t1);
    putByte(b1);
    putByte(b2);
    putInt32(i1);
    // The pointer list fixes the wire order t2 to t10; the unpack loop must walk the same list in
    // the same order.
    for (const std::string* t : {&t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9, &t10}) putText(*t);
    length = cursor;
}

bool UserRecordBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    GetLenient(*this, t1);
    b1 = getByte();
    b2 = getByte();
    i1 = getInt32();
    for (std::string* t : {&t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9, &t10}) GetLenient(*this, *t);
    return bodyFits();
}

void UserListBody::packHeader() {
    Packet::packHeader();
    putInt32(first);
    putInt32(second);
    PutCount(*this, entries);
    for (const UserEntry& e : entries) {
        PutInts(*this, e.ints);
        putByte(e.vip);
        putInt32(e.extra);
        putText(e.name);
        putText(e.title);
        putText(e.text3);
    }
    length = cursor;
}

bool UserListBody::unpackHeader() {
    // Cleared before anything is read, so a reused object that fails at the base header keeps no
    // entries from an earlier unpack. On a later failure the entries already pushed stay in the
    // vector, so callers must ignore its contents when false is returned.
    entries.clear();
    if (!Packet::unpackHeader()) return false;
    first = getInt32();
    second = getInt32();
    // The uint16 is widened to int, so count runs from 0 to 65535 and is never negative; a count
    // of 0 reads no entries and goes straight to the final bodyFits.
    const int count = getUInt16();
    for (int i = 0; i < count; ++i) {
        UserEntry e;
        GetInts(*this, e.ints);
        e.vip = getByte();
        e.extra = getInt32();
        if (!getText(e.name) || !getText(e.title) || !getText(e.text3)) return false;
        // Checked before push_back, so only entries whose bytes lie within length are stored.
        if (!bodyFits()) return false;
        entries.push_back(std::move(e));
    }
    return bodyFits();
}

void SevenIntTextBody::packHeader() {
    Packet::packHeader();
    PutInts(*this, ints);
    putText(text);
    length = cursor;
}

bool SevenIntTextBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    GetInts(*this, ints);
    GetLenient(*this, text);
    return bodyFits();
}

void SevenIntTwoTextBody::packHeader() {
    Packet::packHeader();
    PutInts(*this, ints);
    putText(first);
    putText(second);
    length = cursor;
}

bool SevenIntTwoTextBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    GetInts(*this, ints);
    GetLenient(*this, first);
    GetLenient(*this, second);
    return bodyFits();
}

void TwoTextNineIntBody::packHeader() {
    Packet::packHeader();
    putText(first);
    putText(second);
    PutInts(*this, ints);
    // The flag byte follows the nine ints and ends the body.
    putByte(flag);
    length = cursor;
}

bool TwoTextNineIntBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    GetLenient(*this, first);
    GetLenient(*this, second);
    GetInts(*this, ints);
    flag = getByte();
    return bodyFits();
}

void GeneralBody::packHeader() {
    Packet::packHeader();
    // The five texts come first, then the seventeen ints, including the ints[12] preset that a
    // fresh GeneralBody sends as 1 unless the sender changes it.
    for (const std::string& t : texts) putText(t);
    PutInts(*this, ints);
    length = cursor;
}

bool GeneralBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    for (std::string& t : texts) GetLenient(*this, t);
    GetInts(*this, ints);
    return bodyFits();
}

void WideIntTextBody::packHeader() {
    Packet::packHeader();
    PutInts(*this, ints);
    putText(text);
    length = cursor;
}

bool WideIntTextBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    GetInts(*this, ints);
    GetLenient(*this, text);
    return bodyFits();
}

void SixIntBody::packHeader() {
    Packet::packHeader();
    PutInts(*this, ints);
    length = cursor;
}

bool SixIntBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    GetInts(*this, ints);
    return bodyFits();
}

void ThreeTextIntBody::packHeader() {
    Packet::packHeader();
    for (const std::string& t : texts) putText(t);
    PutInts(*this, ints);
    length = cursor;
}

bool ThreeTextIntBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    for (std::string& t : texts) GetLenient(*this, t);
    GetInts(*this, ints);
    return bodyFits();
}

void ShortRecordListBody::packHeader() {
    Packet::packHeader();
    PutCount(*this, entries);
    for (const auto& e : entries) {
        // Each entry is five int16 values in array order with nothing else, so every entry has the
        // same fixed width.
        for (int16_t v : e) putInt16(v);
    }
    length = cursor;
}

bool ShortRecordListBody::unpackHeader() {
    entries.clear();
    if (!Packet::unpackHeader()) return false;
    const int count = getUInt16();
    for (int i = 0; i < count; ++i) {
        std::array<int16_t, 5> e{};
        for (int16_t& v : e) v = getInt16();
        if (!bodyFits()) return false;
        entries.push_back(e);
    }
    return bodyFits();
}

void TwoIntTwoTextListBody::packHeader() {
    Packet::packHeader();
    PutCount(*this, entries);
    for (const TwoIntTwoTextEntry& e : entries) {
        putInt32(e.first);
        putInt32(e.second);
        putText(e.textA);
        putText(e.textB);
    }
    length = cursor;
}

bool TwoIntTwoTextListBody::unpackHeader() {
    entries.clear();
    if (!Packet::unpackHeader()) return false;
    const int count = getUInt16();
    for (int i = 0; i < count; ++i) {
        TwoIntTwoTextEntry e;
        e.first = getInt32();
        e.second = getInt32();
        if (!getText(e.textA) || !getText(e.textB)) return false;
        if (!bodyFits()) return false;
        entries.push_back(std::move(e));
    }
    return bodyFits();
}

void FiveIntTextBody::packHeader() {
    Packet::packHeader();
    PutInts(*this, ints);
    putText(text);
    length = cursor;
}

bool FiveIntTextBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    GetInts(*this, ints);
    GetLenient(*this, text);
    return bodyFits();
}

void ServerAuthBody::packHeader() {
    Packet::packHeader();
    putByte(clientKind);
    putText(accountName);
    putText(password);
    length = cursor;
}

bool ServerAuthBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    clientKind = getByte();
    GetLenient(*this, accountName);
    GetLenient(*this, password);
    return bodyFits();
}

void HallAuthBody::packHeader() {
    // Writes the base header and the three ServerAuthBody fields and sets length there; the hall
    // fields are appended after them.
    ServerAuthBody::packHeader();
    putInt32(lockToMachine);
    PutCount(*this, machineAddresses);
    for (const std::string& a : machineAddresses) putText(a);
    // Reassigned because the inner packHeader set length only to the end of the ServerAuthBody
    // part.
    length = cursor;
}

bool HallAuthBody::unpackHeader() {
    machineAddresses.clear();
    // Reads the header and the three ServerAuthBody fields, ending with that class's own bodyFits;
    // the hall fields are read only if it succeeded.
    if (!ServerAuthBody::unpackHeader()) return false;
    lockToMachine = getInt32();
    const int count = getUInt16();
    for (int i = 0; i < count; ++i) {
        std::string address;
        // getText runs first; an overrunning address fails here, unlike the lenient accountName
        // and password read before it.
        if (!getText(address) || !bodyFits()) return false;
        machineAddresses.push_back(std::move(address));
    }
    return bodyFits();
}

void IntListBody::packHeader() {
    Packet::packHeader();
    PutCount(*this, values);
    for (int32_t v : values) putInt32(v);
    length = cursor;
}

bool IntListBody::unpackHeader() {
    values.clear();
    if (!Packet::unpackHeader()) return false;
    const int count = getUInt16();
    for (int i = 0; i < count; ++i) {
        // Read into a local and pushed only after bodyFits, so a value read past length never
        // enters values.
        const int32_t v = getInt32();
        if (!bodyFits()) return false;
        values.push_back(v);
    }
    return bodyFits();
}

void IdNameListBody::packHeader() {
    Packet::packHeader();
    putInt32(first);
    putInt32(second);
    PutCount(*this, entries);
    for (const IdNameEntry& e : entries) {
        putInt32(e.id);
        putInt32(e.value);
        putText(e.name);
    }
    length = cursor;
}

bool IdNameListBody::unpackHeader() {
    entries.clear();
    if (!Packet::unpackHeader()) return false;
    first = getInt32();
    second = getInt32();
    const int count = getUInt16();
    for (int i = 0; i < count; ++i) {
        IdNameEntry e;
        e.id = getInt32();
        e.value = getInt32();
        if (!getText(e.name) || !bodyFits()) return false;
        entries.push_back(std::move(e));
    }
    return bodyFits();
}

void TwoIntTextBody::packHeader() {
    Packet::packHeader();
    putInt32(first);
    putInt32(second);
    putText(text);
    length = cursor;
}

bool TwoIntTextBody::unpackHeader() {
    if (!Packet::unpackHeader()) return false;
    first = getInt32();
    second = getInt32();
    // This layout refuses an overrunning text, so the unpack fails even though first and second
    // have already been read.
    if (!getText(text)) return false;
    return bodyFits();
}

}  // namespace net
