/*
 * Tests the saved-login file: loading three layouts chosen by the first int32, saving in the
 * current layout with enciphered passwords and reversed order, cutting of long names and
 * passwords, bounds on damaged files, owner-only permissions, and that a save cut short by a file
 * size limit leaves the old file intact. Expected bytes are built by hand with Int32 and Record
 * rather than by the code under test, so any change to the on-disk layout shows up as a hex
 * difference instead of passing silently through a matching writer and reader.
 */
#include "hall/shell/logic/client_cfg.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "net/cipher.h"

namespace {

// File bytes written by hand from the record layout: int32 0, int32 remember, int32 0,
// int32 lock, 48 password bytes, 2 reserved, 50 name bytes.
QByteArray Int32(int32_t v) {
    // Written little-endian on every host to match the file; e.g. 100002 becomes the bytes a2 86
    // 01 00.
    QByteArray b(4, '\0');
    qToLittleEndian<int32_t>(v, b.data());
    return b;
}

// leftJustified with truncation pads with zeros or cuts to exactly 48 and 50 bytes, so a record is
// 16 + 48 + 2 + 50 = 116 bytes, which must equal kSavedLoginSize.
QByteArray Record(bool remember, bool lock, const QByteArray& password, const QByteArray& name,
                  bool enciphered) {
    QByteArray r = Int32(0) + Int32(remember) + Int32(0) + Int32(lock);
    QByteArray field = password.leftJustified(48, '\0', true);
    // Only the password field is enciphered, in place and after padding, so its zero padding is
    // enciphered too.
    if (enciphered) net::EncipherStoredField(reinterpret_cast<uint8_t*>(field.data()));
    r += field + QByteArray(2, '\0') + name.leftJustified(50, '\0', true);
    EXPECT_EQ(r.size(), kSavedLoginSize);
    return r;
}

class ClientCfgTest : public ::testing::Test {
  protected:
    // The fixture is made anew for each test, so each test gets its own temporary directory and
    // file.
    QString path() const { return dir_.filePath(QStringLiteral("client.cfg")); }
    void write(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A load that reports failure fails the test but still returns whatever was read.
    QVector<SavedLogin> load() {
        QVector<SavedLogin> out;
        EXPECT_TRUE(LoadLogins(path(), out));
        return out;
    }
    static QStringList names(const QVector<SavedLogin>& logins) {
        QStringList n;
        for (const SavedLogin& l : logins) n << l.accountName;
        return n;
    }
    QTemporaryDir dir_;
};

// A legacy file is decoded without deciphering and the GBK name becomes Unicode; saving it back
// writes version 100002, the count, and the records reversed with enciphered passwords.
TEST_F(ClientCfgTest, LegacyFileIsReadPlainAndRewrittenInTheCurrentLayout) {
    // First int32 = 3: a count, plain records from offset 4; the name "测试" is GBK.
    write(Int32(3) + Record(true, false, "pw1", "alice", false) +
          Record(false, true, "", "\xB2\xE2\xCA\xD4", false) +
          Record(true, true, "pw3", "carol", false));
    const QVector<SavedLogin> logins = load();
    ASSERT_EQ(logins.size(), 3);
    EXPECT_EQ(names(logins), (QStringList{"alice", QStringLiteral("测试"), "carol"}));
    EXPECT_EQ(logins[0].password, "pw1");
    EXPECT_TRUE(logins[0].rememberPassword);
    EXPECT_FALSE(logins[0].lockMachine);
    EXPECT_TRUE(logins[1].lockMachine);
    EXPECT_FALSE(logins[1].rememberPassword);

    // SavedLogin{} has an empty name, so nothing is added and only the loaded logins are
    // rewritten.
    ASSERT_TRUE(SaveLogins(path(), logins, SavedLogin{}));
    // Version, count, then the records from last to first, passwords enciphered.
    const QByteArray expected = Int32(100002) + Int32(3) +
                                Record(true, true, "pw3", "carol", true) +
                                Record(false, true, "", "\xB2\xE2\xCA\xD4", true) +
                                Record(true, false, "pw1", "alice", true);
    EXPECT_EQ(read().toHex(), expected.toHex());
}

TEST_F(ClientCfgTest, ReadsTheOtherVersionedLayoutWithoutDeciphering) {
    // A first int32 above 100000 other than 100002: count at 4 and records from offset 4,
    // so record 0's first field is the count itself.
    QByteArray record = Record(true, false, "plain", "dave", false);
    // The record's first four bytes become count 1, since in this layout the count and record 0
    // start at the same offset.
    record.replace(0, 4, Int32(1));
    write(Int32(100001) + record);
    const QVector<SavedLogin> logins = load();
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].accountName, "dave");
    EXPECT_EQ(logins[0].password, "plain");
}

// A 47-character password, one short of the 48-byte field, must round-trip while neither the whole
// nor its first eight characters appear in the file.
TEST_F(ClientCfgTest, LongPasswordRoundTripsAndNeverLiesOnDiskInPlain) {
    const QString password47 = QStringLiteral("Abcdefghij0123456789klmnopqrst!@#$%^&*()KLMNOPQ");
    ASSERT_EQ(password47.size(), 47);
    const SavedLogin login{QStringLiteral("someone"), password47, true, false};
    ASSERT_TRUE(SaveLogins(path(), {}, login));
    const QByteArray bytes = read();
    // Eight header bytes for version and count, plus one record.
    EXPECT_EQ(bytes.size(), 8 + kSavedLoginSize);
    EXPECT_FALSE(bytes.contains(password47.toLatin1()));
    EXPECT_FALSE(bytes.contains("Abcdefgh"));  // not even its first block
    const QVector<SavedLogin> back = load();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].password, password47);
    EXPECT_TRUE(back[0].rememberPassword);
}

// A 60-character password is cut to 47. A 60-byte GBK name keeps 24 whole characters (48 bytes),
// since 25 would take all 50 bytes; a character is never split.
TEST_F(ClientCfgTest, OverlongTextsAreCutAtCharacterBoundariesAndForgottenPasswordsStoredAsZero) {
    const QString longName = QString(30, QChar(u'游'));  // 60 GBK bytes: 24 characters fit
    const SavedLogin a{longName, QString(60, u'p'), true, true};
    const SavedLogin b{QStringLiteral("nopass"), QStringLiteral("secret"), false, false};
    ASSERT_TRUE(SaveLogins(path(), {a}, b));
    const QVector<SavedLogin> back = load();
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].accountName, QString(24, QChar(u'游')));
    EXPECT_EQ(back[0].password, QString(47, u'p'));
    // b did not ask to remember its password, so it loads back empty.
    EXPECT_EQ(back[1].password, QString());
    // The forgotten password's field holds 48 enciphered zero bytes.
    QByteArray zeros(48, '\0');
    net::EncipherStoredField(reinterpret_cast<uint8_t*>(zeros.data()));
    // Offset 8 + 116 skips the header and record a, and 16 more skips b's four int32 fields,
    // landing on b's password field.
    EXPECT_EQ(read().mid(8 + kSavedLoginSize + 16, 48).toHex(), zeros.toHex());
}

// Saving writes the existing logins reversed and appends the new one last; a name already present
// is written once, in the new position. E.g. a, b, c saved with b gives c, a, b.
TEST_F(ClientCfgTest, SavingMovesTheNewLoginLastAndEmptyNameOnlyRewritesTheOthers) {
    const QVector<SavedLogin> logins = {
        {"a", "", false, false}, {"b", "", false, false}, {"c", "", false, false}};
    struct Case {
        QString newName;
        QStringList expected;
    } cases[] = {
        {"b", {"c", "a", "b"}},  // already remembered: exactly one record, now last
        {"d", {"c", "b", "a", "d"}},
        {"", {"c", "b", "a"}},  // deletion path: the others, reversed
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveLogins(path(), logins, SavedLogin{c.newName, "", false, false}));
        EXPECT_EQ(names(load()), c.expected) << c.newName.toStdString();
    }
}

// The count is not trusted: 1000 reads the two whole records present and ignores 50 trailing
// bytes, a negative count reads none, 200 bytes hold one whole record so the cut second one is
// dropped, and files too short for a header load empty yet succeed.
TEST_F(ClientCfgTest, ReadsOnlyWholeRecordsThatAreThere) {
    const QByteArray two =
        Record(false, false, "", "x", true) + Record(false, false, "", "y", true);
    struct Case {
        QByteArray bytes;
        QStringList expected;
    } cases[] = {
        {Int32(100002) + Int32(1000) + two + QByteArray(50, '\x7f'), {"x", "y"}},
        {Int32(100002) + Int32(-5) + two, {}},
        {Int32(100002) + Int32(2) + two.left(200), {"x"}},
        {Int32(100002), {}},
        {QByteArray("\x01", 1), {}},
        {QByteArray(), {}},
        {Int32(7), {}},  // legacy count without records
    };
    for (const Case& c : cases) {
        write(c.bytes);
        EXPECT_EQ(names(load()), c.expected) << c.bytes.size();
    }
    QVector<SavedLogin> out{{"kept", "", false, false}};
    // A missing file reports failure and leaves out as it was.
    EXPECT_FALSE(LoadLogins(dir_.filePath(QStringLiteral("missing.cfg")), out));
    EXPECT_EQ(out.size(), 1);
}

// The old file is made group- and world-readable first, so the check shows the save sets 0600
// rather than keeping the old mode.
TEST_F(ClientCfgTest, SavedFileIsOwnerOnly) {
    write("old");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(SaveLogins(path(), {}, SavedLogin{"a", "pw", true, false}));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A save that fails part way must leave the previous file byte for byte and delete its own
// temporary file, while an unrelated leftover beside it stays.
TEST_F(ClientCfgTest, SaveInterruptedHalfWayLeavesTheOldFileReadable) {
    ASSERT_TRUE(SaveLogins(path(), {}, SavedLogin{"old", "pw", true, false}));
    const QByteArray before = read();
    // Leftovers of an earlier crash beside the file change nothing.
    QFile leftover(path() + QStringLiteral(".Ab12Cd"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("garbage");
    leftover.close();

    QVector<SavedLogin> many;
    for (int i = 0; i < 10; ++i) many.append({QStringLiteral("user%1").arg(i), "pw", true, false});
    // A child process saves with a file size limit, so its write fails part way through.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ makes an oversize write fail with an error instead of killing the
        // child, so SaveLogins can return false.
        signal(SIGXFSZ, SIG_IGN);
        // 300 bytes is well under the header plus eleven records, 8 + 11 × 116 = 1284 bytes.
        rlimit limit{300, 300};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 0 means the save reported failure, which the parent expects.
        _exit(SaveLogins(path(), many, SavedLogin{"new", "pw", true, false}) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save should have reported its failure";

    EXPECT_EQ(read(), before);
    EXPECT_EQ(names(load()), QStringList{"old"});
    // Only the file and the old leftover: the failed save cleaned up after itself.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2);
}

}  // namespace
