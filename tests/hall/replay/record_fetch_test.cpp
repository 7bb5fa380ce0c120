// Fetching a game's records: credentials on every request, only names of records taken from the
// listing, files that do not read as records not kept, refusals told apart.
#include "hall/replay/logic/record_fetch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "formats/dice_record.h"

namespace hall::replay {
namespace {

// Builds a two-player record with the given game id and writes it through dice_record::Write. The
// tests compare saved files byte for byte against a second call with the same id, so they rely on
// equal ids giving equal bytes.
QByteArray RecordBytes(uint64_t id) {
    dice_record::Record record;
    record.gameId = id;
    record.gameNumber = 1;
    record.players = {{0, 100000, "a"}, {1, 100001, "b"}};
    record.rolls = {{0, 1, {1, 2}, false}, {1, 1, {3, 4}, false}};
    record.results = {{-10, false, false}, {10, true, false}};
    return QByteArray::fromStdString(dice_record::Write(record));
}

// A server answering from a table of paths; anything else is a 404.
struct FakeServer {
    // Logs the part of the URL from "/records" on and the first header, or an empty array when no
    // header was passed. A status other than 200 refuses every request, the listing included. An
    // unknown path gives 404, and a known body is cut to maxBytes with left().
    FetchResult get(const QString& url, const QList<QByteArray>& headers, int maxBytes) {
        requested << url.mid(url.indexOf(QStringLiteral("/records")));
        authorizations << headers.value(0);
        const auto found = bodies.find(requested.last());
        if (status != 200) return {FetchOutcome::HttpError, {}, status};
        if (found == bodies.end()) return {FetchOutcome::HttpError, {}, 404};
        return {FetchOutcome::Ok, found->left(maxBytes), 200};
    }
    // The returned callable captures this, so the FakeServer must outlive every use of it.
    RecordHttpGet fn() {
        return [this](const QString& u, const QList<QByteArray>& h, int m) { return get(u, h, m); };
    }
    QMap<QString, QByteArray> bodies;
    int status = 200;
    QStringList requested;
    QList<QByteArray> authorizations;
};

// 5.dice already exists and is not requested again. The names with "../", a leading "/" or a
// ".part" suffix are never requested. "9.dice\r\n" still leads to 9.dice, so the trailing CR is
// dropped. 6.dice is fetched but does not read as a record, so it is not kept and the status is
// kFailed. 7 and 9 are saved anyway, giving newFiles 2.
TEST(RecordFetch, SavesOnlyNewRecordsListedUnderARecordsName) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("games/g1/records/100000/1"));
    QDir().mkpath(target);
    QFile old(target + QStringLiteral("/5.dice"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(RecordBytes(5));
    old.close();

    FakeServer server;
    // Requests follow listing order: the listing, then 7, then 6, then 9. 5 is skipped because its
    // file is present.
    server.bodies[QStringLiteral("/records/1/")] =
        "7.dice\n5.dice\n6.dice\n../../../../evil.dice\n/etc/x.dice\n8.dice.part\n9.dice\r\n";
    server.bodies[QStringLiteral("/records/1/7.dice")] = RecordBytes(7);
    server.bodies[QStringLiteral("/records/1/6.dice")] = "not a record";
    server.bodies[QStringLiteral("/records/1/9.dice")] = RecordBytes(9);
    // The fields are account number, name and password. The name is not ASCII, and the header
    // check below expects it sent as GBK bytes.
    const RecordCredentials who{100000, QStringLiteral("小红"), QStringLiteral("pw:1")};

    const auto outcome = FetchGameRecords(QStringLiteral("http://h"), 1, who, target, server.fn());
    EXPECT_EQ(outcome.status, RecordFetchStatus::kFailed);  // 6 was broken ...
    EXPECT_EQ(outcome.newFiles, 2);                         // ... 7 and 9 are kept all the same
    EXPECT_EQ(server.requested, (QStringList{"/records/1/", "/records/1/7.dice",
                                             "/records/1/6.dice", "/records/1/9.dice"}));
    EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name),
              (QStringList{"5.dice", "7.dice", "9.dice"}));
    QFile kept(target + QStringLiteral("/7.dice"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), RecordBytes(7));
    // The traversal name must not have been written outside the target folder, here at the
    // temporary directory's root.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.dice"))));
    // GBK account and password, base64, on every request.
    for (const QByteArray& header : server.authorizations)
        EXPECT_EQ(header, "Authorization: Basic " + QByteArray("\xD0\xA1\xBA\xEC:pw:1").toBase64());
}

// The forced status also applies to the listing request, so nothing is fetched. 401 gives
// kRefused, 429 kThrottled and 500 kFailed. The target folder "r" is never created beforehand.
TEST(RecordFetch, RefusalsAreToldApart) {
    struct Case {
        int status;
        RecordFetchStatus expected;
    };
    for (const Case c :
         {Case{401, RecordFetchStatus::kRefused}, Case{429, RecordFetchStatus::kThrottled},
          Case{500, RecordFetchStatus::kFailed}}) {
        QTemporaryDir dir;
        FakeServer server;
        server.status = c.status;
        const auto outcome = FetchGameRecords(QStringLiteral("http://h"), 2, {1, "a", "b"},
                                              dir.filePath(QStringLiteral("r")), server.fn());
        EXPECT_EQ(outcome.status, c.expected) << c.status;
        EXPECT_EQ(outcome.newFiles, 0);
    }
}

// The backslash in "games\\ddz" becomes a slash and is appended to "/hall/". Then "records/", the
// account 100000 and the last argument 1 follow, giving "/hall/games/ddz/records/100000/1".
TEST(RecordFetch, TargetIsThePlayersRecordsFolder) {
    const ReplayGame player{QStringLiteral("x"), QStringLiteral("games\\ddz"), 1001,
                            QStringLiteral("dice-replay"), 1};
    EXPECT_EQ(RecordTargetFolder(QStringLiteral("/hall/"), player, 100000, 1),
              QStringLiteral("/hall/games/ddz/records/100000/1"));
}

}  // namespace
}  // namespace hall::replay
