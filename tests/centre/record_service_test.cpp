// The recorded games served over the web: only to their own players, only after the password,
// never outside the user's own game folder, and with the login's throttle on guesses.
#include "centre/web/record_service.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>

#include "formats/dice_record.h"
#include "net/gbk.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {
namespace fs = std::filesystem;

std::string Base64(const std::string& bytes) {
    // sodium_base64_encoded_len counts a trailing NUL; the original alphabet with padding is the
    // form Basic credentials use.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

// Account and password in UTF-8 here, sent as GBK.
httplib::Headers Auth(const std::string& account, const std::string& password) {
    return {{"Authorization",
             "Basic " + Base64(net::Utf8ToGbk(account) + ":" + net::Utf8ToGbk(password))}};
}

TEST(RecordPaths, OnlyAGameNumberAndARecordNameAreAccepted) {
    struct Case {
        const char* path;
        bool accepted;
        int32_t game;
        std::optional<uint64_t> id;
    };
    // Only "/records/<game>/" (a listing, no id) and "/records/<game>/<id>.dice" pass; a missing
    // slash, an empty, zero, signed or zero-padded game, dot segments, an extra segment, a slash
    // after the file, a missing stem or extension, an extra suffix and a space are all refused.
    const Case cases[] = {
        {"/records/1/", true, 1, std::nullopt},
        {"/records/4/9001.dice", true, 4, 9001},
        {"/records/1", false, 0, {}},
        {"/records//", false, 0, {}},
        {"/records/0/", false, 0, {}},
        {"/records/01/", false, 0, {}},
        {"/records/../", false, 0, {}},
        {"/records/1/../2/5.dice", false, 0, {}},
        {"/records/1/5.dice/", false, 0, {}},
        {"/records/100001/1/5.dice", false, 0, {}},
        {"/records/1/5", false, 0, {}},
        {"/records/1/.dice", false, 0, {}},
        {"/records/1/5.dice.part", false, 0, {}},
        {"/records/-1/", false, 0, {}},
        {"/records/1/ 5.dice", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto parsed = ParseRecordPath(c.path);
        ASSERT_EQ(parsed.has_value(), c.accepted);
        if (!parsed) continue;
        EXPECT_EQ(parsed->game, c.game);
        EXPECT_EQ(parsed->gameId, c.id);
    }
}

TEST(RecordPaths, BasicCredentialsAreReadStrictly) {
    const auto good = ParseBasicAuthorization("Basic " + Base64("player0:pa:ss"));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->account, "player0");
    EXPECT_EQ(good->password, "pa:ss");  // the first colon ends the account
    // Refused: another scheme, no credentials, no colon, an empty account or password, text that
    // is not base64, and an overlong value.
    for (const std::string& bad :
         {std::string("Bearer abc"), std::string("Basic"), "Basic " + Base64("nocolon"),
          "Basic " + Base64(":pw"), "Basic " + Base64("user:"), std::string("Basic !!!!"),
          "Basic " + std::string(600, 'A')})
        EXPECT_FALSE(ParseBasicAuthorization(bad)) << bad;
}

// Starts a centre and writes three records into its data folder before each test, keeping each
// record's bytes to compare with what the web server sends.
class ServedRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        // Game 1: 501 (player0 and 小红), 502 (player0 and lanzuan); game 2: 601 (lanzuan, 小红).
        store(501, 1, {{0, 100000, "阿拉小弟"}, {1, 100006, "小红"}});
        store(502, 1, {{0, 100000, "阿拉小弟"}, {2, 100001, "蓝色海洋"}});
        store(601, 2, {{0, 100001, "蓝色海洋"}, {3, 100006, "小红"}});
    }
    void store(uint64_t id, int32_t game, std::vector<dice_record::Player> players) {
        dice_record::Record record;
        record.gameId = id;
        record.gameNumber = game;
        record.players = std::move(players);
        for (const auto& p : record.players) {
            // Each player gets one roll and one result, and the first player is marked as the
            // winner.
            record.rolls.push_back({p.seat, 1, {3, 4}, false});
            record.results.push_back({0, false, false});
        }
        record.results[0].won = true;
        ASSERT_TRUE(dice_record::Store(records(), record));
        // written_ keeps the exact bytes Write produces, so served bodies are compared byte for
        // byte.
        written_[id] = dice_record::Write(record);
    }
    fs::path records() const { return centre_.dataDir() / "records"; }

    centre_test::RunningCentre centre_{2};
    std::map<uint64_t, std::string> written_;
};

TEST_F(ServedRecords, EachPlayerGetsTheirOwnRecordsOfAGame) {
    httplib::Client client("127.0.0.1", centre_.webPort());
    struct Case {
        const char* account;
        const char* password;
        const char* path;
        int status;
        std::string body;  // "#<id>": the written record
    };
    // Listings are one name per line with 502 before 501; a record the user did not play answers
    // 404 rather than 401 even with the right password, and an account may be named by its user
    // number.
    const Case cases[] = {
        {"player0", "Play2026ok", "/records/1/", 200, "502.dice\n501.dice\n"},
        {"player0", "Play2026ok", "/records/1/501.dice", 200, "#501"},
        {"player0", "Play2026ok", "/records/2/", 200, ""},
        {"小红", "Hong2026ok", "/records/1/", 200, "501.dice\n"},
        {"小红", "Hong2026ok", "/records/2/601.dice", 200, "#601"},
        {"100006", "Hong2026ok", "/records/2/", 200, "601.dice\n"},  // by user number
        // Another player's game, even knowing its name, is not there for this user.
        {"小红", "Hong2026ok", "/records/1/502.dice", 404, ""},
        {"player0", "Play2026ok", "/records/2/601.dice", 404, ""},
        {"player0", "Play2026ok", "/records/1/999.dice", 404, ""},
        // Path tricks never reach the password check's result.
        {"player0", "Play2026ok", "/records/1/..%2F..%2F100006%2F2%2F601.dice", 404, ""},
        {"player0", "Play2026ok", "/records/100006/2/601.dice", 404, ""},
        {"player0", "Play2026ok", "/records/%2E%2E/", 404, ""},
        {"player0", "Play2026ok", "/records/1/501.dice%00", 404, ""},
        {"player0", "wrong", "/records/1/", 401, ""},
        {"nobody", "Play2026ok", "/records/1/", 401, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.path);
        auto res = client.Get(c.path, Auth(c.account, c.password));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        if (c.status != 200) continue;
        // A body starting with # names the record whose written bytes must come back unchanged.
        if (c.body.starts_with("#"))
            EXPECT_EQ(res->body, written_[std::stoull(c.body.substr(1))]);
        else
            EXPECT_EQ(res->body, c.body);
    }
    // With no Authorization header the answer is 401 with a Basic challenge for the records realm.
    auto bare = client.Get("/records/1/");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->status, 401);
    EXPECT_EQ(bare->get_header_value("WWW-Authenticate"), "Basic realm=\"records\"");
}

TEST_F(ServedRecords, LinksAndStrayFilesInAUsersFolderAreNeitherListedNorServed) {
    // player0's folder for game 1 gets a link to the database, a link to another user's record, a
    // file one byte over the record size limit, and a file without the .dice ending.
    const fs::path folder = records() / "100000" / "1";
    fs::create_symlink(centre_.dataDir() / "centre.sqlite", folder / "777.dice");
    fs::create_symlink(records() / "100006" / "2" / "601.dice", folder / "778.dice");
    std::ofstream(folder / "779.dice", std::ios::binary)
        << std::string(dice_record::kMaxFileSize + 1, 'x');
    std::ofstream(folder / "notes.txt") << "x";
    httplib::Client client("127.0.0.1", centre_.webPort());
    const auto auth = Auth("player0", "Play2026ok");
    // The listing still names only the two records stored in SetUp, and none of the planted .dice
    // names is served.
    EXPECT_EQ(client.Get("/records/1/", auth)->body, "502.dice\n501.dice\n");
    for (const char* path : {"/records/1/777.dice", "/records/1/778.dice", "/records/1/779.dice"})
        EXPECT_EQ(client.Get(path, auth)->status, 404) << path;
}

TEST_F(ServedRecords, GuessingIsThrottledLikeTheLogin) {
    httplib::Client client("127.0.0.1", centre_.webPort());
    int status = 0;
    // Wrong passwords are sent until the server answers 429; if six attempts pass without it, the
    // check below fails.
    for (int attempt = 0; attempt < 6 && status != 429; ++attempt)
        status = client.Get("/records/1/", Auth("player0", "guess"))->status;
    EXPECT_EQ(status, 429);
    // Now even the right password waits, so a guess that happens to be right is not told apart.
    auto res = client.Get("/records/1/", Auth("player0", "Play2026ok"));
    EXPECT_EQ(res->status, 429);
    // The throttled answer states how long to wait in Retry-After.
    EXPECT_FALSE(res->get_header_value("Retry-After").empty());
}

}  // namespace
}  // namespace centre
