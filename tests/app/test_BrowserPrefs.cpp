/*
 * Checks that the browser's preference store writes the same signed rows as the SQLite store and
 * reads them back under the same rules. Storage collects the batches a store hands to its sink,
 * and its flattened rows seed a second BrowserPrefs, which plays the part of a page reload.
 * Between the two, the tests alter rows, change the key or pass rows through JSON, then look at
 * what still reads. The last test groups writes with Begin, Commit and Rollback and counts the
 * batches that reach the sink.
 */
#include <sodium.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/SqlitePrefs.h"
#include "support/TempFolder.h"
#include "web/BrowserPrefs.h"
#include "web/RecordDigest.h"

namespace qm::web {
namespace {

// Byte i is seed + 7i, kept to eight bits, so seed 3 gives 3, 10, 17 and so on. Two different
// seeds differ in every byte, and the same seed gives the same key again after a reload.
RecordDigest::Key TestKey(unsigned char seed) {
    RecordDigest::Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(seed + i * 7);
    return key;
}

// The page's digest is the desktop's: libsodium's crypto_auth, across SHA-512's padding edges.
TEST(RecordDigestTest, MatchesTheDesktopDigest) {
    // sodium_init returns 0 the first time, 1 if the library was already set up and -1 on failure,
    // so a repeat call in the same process still passes.
    ASSERT_GE(sodium_init(), 0);
    // SHA-512 works in 128-byte blocks and appends one marker byte and a 16-byte length. A tail of
    // 111 bytes just fills its block (111 + 1 + 16 = 128), while 112 spills into another. 239 and
    // 240 are the same edge one block later.
    for (std::size_t length : {0u, 1u, 111u, 112u, 127u, 128u, 239u, 240u, 1000u}) {
        std::string message;
        for (std::size_t i = 0; i < length; ++i) message.push_back(static_cast<char>(i * 31 + 5));
        RecordDigest::Key key = TestKey(static_cast<unsigned char>(length));
        // crypto_auth writes in place, so the string needs its full length beforehand. Comparing
        // whole strings also checks that Of returns the raw digest bytes and not a hex text.
        std::string expected(crypto_auth_BYTES, '\0');
        crypto_auth(reinterpret_cast<unsigned char*>(expected.data()),
                    reinterpret_cast<const unsigned char*>(message.data()), message.size(), key.data());
        EXPECT_EQ(RecordDigest::Of(key, message), expected) << length << " bytes";
    }
}

// A row the desktop stored is the row the page stores for the same key and value, byte for byte,
// so a record moves between the two without a change of rules.
TEST(BrowserPrefsTest, StoresTheRowsTheDesktopStores) {
    test::TempFolder folder;
    RecordDigest::Key key = TestKey(3);
    // -0.0f equals 0.0f as a float, so only the comparison of stored bytes shows that its sign was
    // kept. The empty text checks a value with no bytes at all.
    const std::vector<std::pair<std::string, PrefsStore::Value>> values = {
        {"MY_JEWEL", PrefsStore::Value{-1234567}},
        {"FREE_KEY_TIME", PrefsStore::Value{-0.0f}},
        {"NICKNAME", PrefsStore::Value{std::string("플레이어#1234567")}},
        {"EMPTY", PrefsStore::Value{std::string()}}};
    {
        // The inner block destroys the desktop store before the test opens the same database file
        // directly.
        SqlitePrefs::Options options;
        options.dataDir = folder.path();
        options.key = key;
        SqlitePrefs desktop(options);
        for (const auto& [name, value] : values) desktop.Set(name, value);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "player.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT kind, value, digest FROM prefs WHERE key = ?1", -1, &rows, nullptr),
        SQLITE_OK);
    // Reads a blob of the current row by its length, so zero bytes inside a value or digest do not
    // cut it short. It is usable only after a step has returned a row.
    auto column = [&](int i) {
        return std::string(static_cast<const char*>(sqlite3_column_blob(rows, i)),
                           static_cast<std::size_t>(sqlite3_column_bytes(rows, i)));
    };
    for (const auto& [name, value] : values) {
        sqlite3_bind_text(rows, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(rows), SQLITE_ROW) << name;
        BrowserPrefs::Row row = BrowserPrefs::Encode(key, name, value);
        EXPECT_EQ(row.kind, sqlite3_column_int(rows, 0)) << name;
        EXPECT_EQ(row.bytes, column(1)) << name;
        EXPECT_EQ(row.digest, column(2)) << name;
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the next
        // name depends on this call.
        sqlite3_reset(rows);
    }
    // The statement goes first: sqlite3_close reports busy and leaves the connection open while a
    // statement is still alive.
    sqlite3_finalize(rows);
    sqlite3_close(db);
}

// The browser's storage as the page keeps it: the batches it was handed, in order.
struct Storage {
    // One entry per sink call, so the outer size counts stores and each inner list shows which
    // rows were stored together.
    std::vector<std::vector<BrowserPrefs::Row>> batches;
    // Joins the batches oldest first and keeps repeated keys. A key written twice appears twice,
    // and the store loading the rows has to let the later one win.
    std::vector<BrowserPrefs::Row> Rows() const {
        std::vector<BrowserPrefs::Row> all;
        for (const auto& batch : batches) all.insert(all.end(), batch.begin(), batch.end());
        return all;
    }
    // The returned function holds a pointer to this object, so the Storage must outlive, and stay
    // in place for, any BrowserPrefs given its sink.
    BrowserPrefs::Sink Sink() {
        return [this](const std::vector<BrowserPrefs::Row>& batch) { batches.push_back(batch); };
    }
};

TEST(BrowserPrefsTest, ValuesComeBackAfterAReload) {
    Storage storage;
    RecordDigest::Key key = TestKey(9);
    {
        BrowserPrefs prefs(key, {}, storage.Sink());
        prefs.Set("MY_JEWEL", 150);
        prefs.Set("MY_JEWEL", 120);  // the later row wins on reload
        prefs.Set("BGM_VOLUME", 0.5f);
        prefs.Set("NICKNAME", std::string("Rin"));
        // Four batches for three distinct keys: the second write of MY_JEWEL adds a row and leaves
        // the first one in storage.
        EXPECT_EQ(storage.batches.size(), 4u) << "each write outside an action is stored at once";
    }
    BrowserPrefs reloaded(key, storage.Rows(), storage.Sink());
    EXPECT_EQ(reloaded.Get("MY_JEWEL"), PrefsStore::Value{120});
    EXPECT_EQ(reloaded.Get("BGM_VOLUME"), PrefsStore::Value{0.5f});
    EXPECT_EQ(reloaded.Get("NICKNAME"), PrefsStore::Value{std::string("Rin")});
    EXPECT_EQ(reloaded.Get("NEVER_WRITTEN"), std::nullopt);
}

TEST(BrowserPrefsTest, ARowThatFailsItsDigestReadsAsAbsentAndTheRestRead) {
    Storage storage;
    RecordDigest::Key key = TestKey(1);
    BrowserPrefs writer(key, {}, storage.Sink());
    writer.Set("MY_JEWEL", 100);
    writer.Set("MY_RUNE_STONE", 7);
    writer.Set("NICKNAME", std::string("Rin"));

    // Each write made one single-row batch, so indexes 0, 1 and 2 follow the order of the writes
    // above. This is a copy; the rows in storage stay intact.
    std::vector<BrowserPrefs::Row> rows = storage.Rows();
    rows[0].bytes[0] = static_cast<char>(rows[0].bytes[0] + 1);  // a jewel count edited in the browser
    // Bytes and digest stay as written, so a changed kind is enough by itself to make a row count
    // as damaged.
    rows[2].kind = static_cast<int>(RecordRow::Kind::Int);       // a text passed off as a number
    // Capturing starts before the reload, so a message is counted whether it is logged on loading
    // or on a read.
    LogCapture log;
    BrowserPrefs reloaded(key, rows, storage.Sink());
    EXPECT_EQ(reloaded.Get("MY_JEWEL"), std::nullopt);
    EXPECT_EQ(reloaded.Get("MY_JEWEL"), std::nullopt);
    EXPECT_EQ(reloaded.Get("NICKNAME"), std::nullopt);
    EXPECT_EQ(reloaded.Get("MY_RUNE_STONE"), PrefsStore::Value{7});
    EXPECT_EQ(log.Count("\"MY_JEWEL\" fails its check"), 1) << "said once, not on every read";
    BrowserPrefs::Listing listing = reloaded.List();
    // A damaged key is still listed among the keys, so being listed does not mean that Get returns
    // a value.
    EXPECT_EQ(listing.keys, (std::vector<std::string>{"MY_JEWEL", "MY_RUNE_STONE", "NICKNAME"}));
    EXPECT_EQ(listing.damaged, (std::vector<std::string>{"MY_JEWEL", "NICKNAME"}));

    // These are the unaltered rows from storage, so only the different key can make them fail.
    BrowserPrefs otherInstall(TestKey(2), storage.Rows(), storage.Sink());
    EXPECT_EQ(otherInstall.Get("MY_RUNE_STONE"), std::nullopt) << "rows signed with another key";

    reloaded.Set("MY_JEWEL", 90);
    EXPECT_EQ(reloaded.Get("MY_JEWEL"), PrefsStore::Value{90}) << "a value written again is good again";
}

// The rows go through the page's storage as JSON; whatever comes back, the game starts, and every
// row that is whole reads.
TEST(BrowserPrefsTest, StoredRowsComeBackThroughThePagesStorage) {
    RecordDigest::Key key = TestKey(5);
    // The byte 0xff never occurs in valid UTF-8, so this nickname comes through only if the JSON
    // carries values in an encoded form.
    std::vector<BrowserPrefs::Row> rows = {BrowserPrefs::Encode(key, "MY_JEWEL", PrefsStore::Value{42}),
                                           BrowserPrefs::Encode(key, "NICKNAME", std::string("린\x01\xff"))};
    std::string json = BrowserPrefs::RowsToJson(rows);
    BrowserPrefs reloaded(key, BrowserPrefs::RowsFromJson(json), [](const auto&) {});
    EXPECT_EQ(reloaded.Get("MY_JEWEL"), PrefsStore::Value{42});
    EXPECT_EQ(reloaded.Get("NICKNAME"), PrefsStore::Value{std::string("린\x01\xff")});

    // Dropping the outer brackets leaves two comma-separated objects, to which each case below can
    // add one more element.
    const std::string whole = json.substr(1, json.size() - 2);  // the two good rows
    struct Case {
        std::string stored;
        std::size_t rows;
    };
    // Its fields have the right types and its hex decodes, so RowsFromJson keeps it. Parsing
    // judges only the shape of a row; the digest is checked by the store.
    const std::string bad = R"({"key": "B", "kind": 1, "value": "00", "digest": "00"})";
    // Text that is not JSON, or whose top level is not an array, gives no rows. Inside an array a
    // malformed element is dropped alone and its neighbours stay. The kind 99999999999 does not
    // fit a 32-bit int, so it must be refused rather than narrowed to some other number.
    for (const Case& c : {
             Case{"not json", 0}, Case{R"({"key": "MY_JEWEL"})", 0}, Case{"[" + whole + ", 7, null, []]", 2},
             Case{"[" + whole + R"(, {"key": 5, "kind": 1, "value": "00", "digest": "00"}])", 2},
             Case{"[" + whole + R"(, {"key": "A", "kind": "1", "value": "00", "digest": "00"}])", 2},
             Case{"[" + whole + R"(, {"key": "A", "kind": 1, "value": 12, "digest": "00"}])", 2},
             Case{"[" + whole + R"(, {"key": "A", "kind": 1, "value": "0g", "digest": "00"}])", 2},
             Case{"[" + whole + R"(, {"key": "A", "kind": 99999999999, "value": "", "digest": ""}])", 2},
             Case{"[" + whole + ", " + bad + "]", 3},  // whole, but its digest fails: it reads as absent
         }) {
        EXPECT_EQ(BrowserPrefs::RowsFromJson(c.stored).size(), c.rows) << c.stored;
    }
    EXPECT_TRUE(BrowserPrefs::KeyFromHex(std::string(64, 'a')).has_value());
    // 64 hex digits make the 32-byte key. 62 digits are too few, and the next case has the right
    // length but one character that is no hex digit, so both checks are exercised.
    EXPECT_FALSE(BrowserPrefs::KeyFromHex(std::string(62, 'a')).has_value());
    EXPECT_FALSE(BrowserPrefs::KeyFromHex(std::string(63, 'a') + "z").has_value());
}

TEST(BrowserPrefsTest, AnActionIsStoredAsOneBatchOrNotAtAll) {
    Storage storage;
    BrowserPrefs prefs(TestKey(4), {}, storage.Sink());
    prefs.Set("MY_JEWEL", 500);

    ASSERT_TRUE(prefs.Begin());
    prefs.Set("MY_JEWEL", 200);
    prefs.Set("PENTA_COUNT", 1);
    EXPECT_EQ(prefs.Get("MY_JEWEL"), PrefsStore::Value{200}) << "the action sees its own writes";
    EXPECT_EQ(storage.batches.size(), 1u) << "nothing is stored before the action ends";
    ASSERT_TRUE(prefs.Commit());
    // Asserted, not just expected, because the next line indexes the second batch.
    ASSERT_EQ(storage.batches.size(), 2u);
    EXPECT_EQ(storage.batches[1].size(), 2u);

    ASSERT_TRUE(prefs.Begin());
    prefs.Set("MY_JEWEL", 0);
    prefs.Set("SHOP_BUY_JEWEL01", 1);
    prefs.Rollback();
    EXPECT_EQ(storage.batches.size(), 2u);
    // Rollback returns to the last committed value, 200, and not to the 500 from before the first
    // action. A key first written inside the dropped action becomes absent again.
    EXPECT_EQ(prefs.Get("MY_JEWEL"), PrefsStore::Value{200});
    EXPECT_EQ(prefs.Get("SHOP_BUY_JEWEL01"), std::nullopt);
}

}  // namespace
}  // namespace qm::web
