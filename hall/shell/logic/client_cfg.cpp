/*
 * Reads and writes the remembered-login file as raw 116-byte records. Each record holds two int32
 * flags, a 48-byte password field and a 50-byte name field, and text is stored as GBK. LoadLogins
 * works out the layout from the first int32, deciphers the password field only for the current
 * version, and never reads past the whole records present. SaveLogins always writes the current
 * layout, enciphered, with a header fixed up after the records are counted, and replaces the file
 * atomically.
 */
#include "hall/shell/logic/client_cfg.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

#include "net/cipher.h"
#include "platform/atomic_file.h"
#include "platform/gbk_text.h"

namespace {

// Offsets inside one record.
constexpr int kRememberAt = 4;
// The offsets and widths below are all byte positions within one 116-byte record.
constexpr int kLockAt = 12;
constexpr int kPasswordAt = 16;
constexpr int kPasswordField = 48;  // NUL-terminated: 47 bytes of text
constexpr int kNameAt = 66;
constexpr int kNameField = 50;  // NUL-terminated: 49 bytes of text
// A first int32 at or below this is taken as an old file's record count.
constexpr int kLegacyCountLimit = 100000;
// Far beyond any real list; keeps a damaged file from costing unbounded memory.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

using Record = std::array<uint8_t, kSavedLoginSize>;

// The caller must make sure 4 bytes exist at `at`; there is no bounds check.
int32_t ReadInt32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<int32_t>(bytes.constData() + at);
}

void WriteInt32(uint8_t* at, int32_t value) { qToLittleEndian<int32_t>(value, at); }

// Text of a NUL-terminated field; a field without NUL ends at its width.
QString FieldText(const uint8_t* field, int width) {
    // The search stops at the field width, so a field without a terminator never reads into the
    // next field.
    const void* nul = std::memchr(field, 0, static_cast<size_t>(width));
    const size_t length = nul ? static_cast<const uint8_t*>(nul) - field : width;
    return FromGbk(std::string_view(reinterpret_cast<const char*>(field), length));
}

void PutField(uint8_t* field, int width, const QString& text) {
    // One byte is kept back for the terminator, and the zero-initialised record supplies it.
    const std::string bytes = ToGbkLimited(text, width - 1);
    std::memcpy(field, bytes.data(), bytes.size());  // the rest stays zero: the terminator
}

// The record is copied first, so deciphering works on a private copy and never on the loaded file
// bytes.
SavedLogin ParseRecord(const uint8_t* at, bool enciphered) {
    Record record;
    std::memcpy(record.data(), at, record.size());
    if (enciphered) net::DecipherStoredField(record.data() + kPasswordAt);
    SavedLogin login;
    login.rememberPassword = qFromLittleEndian<int32_t>(record.data() + kRememberAt) != 0;
    login.lockMachine = qFromLittleEndian<int32_t>(record.data() + kLockAt) != 0;
    login.password = FieldText(record.data() + kPasswordAt, kPasswordField);
    login.accountName = FieldText(record.data() + kNameAt, kNameField);
    return login;
}

Record BuildRecord(const SavedLogin& login) {
    Record record{};
    WriteInt32(record.data() + kRememberAt, login.rememberPassword ? 1 : 0);
    WriteInt32(record.data() + kLockAt, login.lockMachine ? 1 : 0);
    // A password that is not remembered is stored as zero bytes.
    if (login.rememberPassword)
        PutField(record.data() + kPasswordAt, kPasswordField, login.password);
    PutField(record.data() + kNameAt, kNameField, login.accountName);
    // The password field is enciphered even when it is all zeros, so every current-version record
    // can be deciphered the same way.
    net::EncipherStoredField(record.data() + kPasswordAt);
    return record;
}

// The stored form of a name, which is what records are matched by.
std::string StoredName(const QString& name) { return ToGbkLimited(name, kNameField - 1); }

}  // namespace

bool LoadLogins(const QString& path, QVector<SavedLogin>& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // At most 16 MiB is read. Records beyond that are simply not present as far as the count is
    // concerned.
    const QByteArray bytes = file.read(kMaxFileBytes);
    // A file shorter than 4 bytes still counts as loaded, with no records.
    if (bytes.size() < 4) return true;
    const int32_t first = ReadInt32(bytes, 0);
    int64_t count = 0;
    qsizetype start = 4;
    bool enciphered = false;
    // A negative first value also lands here, and the clamp below turns it into zero records.
    if (first <= kLegacyCountLimit) {
        count = first;
    } else if (bytes.size() >= 8) {
        count = ReadInt32(bytes, 4);
        if (first == kClientCfgVersion) {
            start = 8;
            enciphered = true;
        }
    }
    // Only whole records count. For example, 4 + 3×116 + 50 = 402 bytes from start 4 gives (402 −
    // 4) / 116 = 3.
    const int64_t present = (bytes.size() - start) / kSavedLoginSize;
    count = std::clamp<int64_t>(count, 0, std::max<int64_t>(present, 0));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int64_t i = 0; i < count; ++i) {
        out.append(ParseRecord(data + start + i * kSavedLoginSize, enciphered));
    }
    return true;
}

bool SaveLogins(const QString& path, const QVector<SavedLogin>& logins,
                const SavedLogin& newRecord) {
    const std::string newName = StoredName(newRecord.accountName);
    // Eight zero bytes reserve the header, which is filled in once the number of records written
    // is known.
    QByteArray bytes(8, '\0');
    int32_t written = 0;
    auto append = [&](const SavedLogin& login) {
        const Record record = BuildRecord(login);
        bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
        ++written;
    };
    for (qsizetype i = logins.size() - 1; i >= 0; --i) {
        // Names are compared in their stored form (GBK, cut to 49 bytes), so two names that store
        // the same are treated as the same login.
        if (StoredName(logins.at(i).accountName) != newName) append(logins.at(i));
    }
    // An empty stored name also covers a name whose GBK form is empty, and no record is written
    // for it.
    if (!newName.empty()) append(newRecord);
    auto* header = reinterpret_cast<uint8_t*>(bytes.data());
    WriteInt32(header, kClientCfgVersion);
    WriteInt32(header + 4, written);
    // 0600 gives only the owner read and write access, since the file holds passwords.
    return ReplaceFileAtomically(path, bytes, 0600);
}
