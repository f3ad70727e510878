// What every preferences store promises the profile, checked against each store we ship.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/Log.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/store/ScratchFolder.hpp"
#include "platform/store/SqlitePreferencesStore.hpp"

namespace korvana {
namespace {

// Each maker owns one store and can crash it: whatever was not flushed is lost.
class MemoryStoreMaker {
  public:
    PreferencesStore& Store() { return store_; }
    // The store object itself lives on, so references to it stay valid, unlike with the SQLite
    // maker below.
    void Crash() { store_.SimulateCrash(); }

  private:
    MemoryPreferencesStore store_;
};

class SqliteStoreMaker {
  public:
    // Uses the same path as a crash, so the first opening and every later one behave alike.
    SqliteStoreMaker() { Reopen(); }
    PreferencesStore& Store() { return *store_; }
    // Closing without a flush rolls back, exactly what a killed process leaves on disk.
    void Crash() { Reopen(); }
    const RecordingLog& Log() const { return log_; }

  private:
    void Reopen() {
        // The old store must be closed before the file is opened again. With the assignment alone,
        // Open would run while the old store still held its unflushed writes.
        store_.reset();
        store_ = SqlitePreferencesStore::Open(folder_.SaveFile(), log_);
    }

    // Members are destroyed in reverse order, so the folder and the log outlive the store that
    // uses them.
    testing::ScratchFolder folder_;
    RecordingLog log_;
    // Held by the interface because what Open returns need not be the SQLite store; a test further
    // down checks that it is.
    std::unique_ptr<PreferencesStore> store_;
};

template <class Maker>
class PreferencesStoreContract : public ::testing::Test {
  protected:
    // Fetch the store again after Crash, since the SQLite maker replaces its object there and
    // older references are dead.
    PreferencesStore& Store() { return maker_.Store(); }
    void Crash() { maker_.Crash(); }

    // Made anew for each test, so no test sees keys another one wrote.
    Maker maker_;
};

using Stores = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// Runs every contract test once per maker. Another store joins by adding a default-constructible
// maker with Store() and Crash() to the list.
TYPED_TEST_SUITE(PreferencesStoreContract, Stores);

// Reading an absent key is not an error, so only HasKey can tell it from a stored 0 or empty
// string.
TYPED_TEST(PreferencesStoreContract, AbsentKeysReadAsZeroAndEmpty) {
    EXPECT_FALSE(this->Store().HasKey("Coin ammount"));
    EXPECT_EQ(this->Store().GetInt("Coin ammount"), 0);
    EXPECT_EQ(this->Store().GetString("Coin ammount"), "");
}

TYPED_TEST(PreferencesStoreContract, WritesReadBackBeforeAndAfterFlush) {
    PreferencesStore& store = this->Store();
    store.SetInt("Best Distance", 812);
    store.SetString("Missions", "2;5;9");
    EXPECT_TRUE(store.HasKey("Best Distance"));
    EXPECT_EQ(store.GetInt("Best Distance"), 812);
    EXPECT_EQ(store.GetString("Missions"), "2;5;9");
    store.Flush();
    // Overwrites a value that is already flushed: the new one must show at once, and the untouched
    // key must survive the second flush.
    store.SetInt("Best Distance", 900);
    EXPECT_EQ(store.GetInt("Best Distance"), 900);
    store.Flush();
    EXPECT_EQ(store.GetInt("Best Distance"), 900);
    EXPECT_EQ(store.GetString("Missions"), "2;5;9");
}

TYPED_TEST(PreferencesStoreContract, IntsKeepTheirWholeRange) {
    // The two ends of the range would show a store that narrows the value or loses its sign.
    for (int value : {INT_MIN, -1, 0, 1, INT_MAX}) {
        this->Store().SetInt("Coin ammount", value);
        this->Store().Flush();
        EXPECT_EQ(this->Store().GetInt("Coin ammount"), value);
    }
}

TYPED_TEST(PreferencesStoreContract, KeysAndStringsAreTakenLiterally) {
    // Quotes, SQL, zero bytes and non-ASCII text must neither break the store nor merge keys.
    const std::string zeroInside("a\0b", 3);
    // Three of these differ only in case or a trailing space, so a store that folds or trims keys
    // would merge them.
    const std::string keys[] = {"",
                                "Skin ID",
                                "skin id",
                                "Skin ID ",
                                "x'); DROP TABLE preferences;--",
                                zeroInside,
                                "Tiefsee \xC3\xBC \xF0\x9F\x90\x99"};
    // All keys are written before any is read. If two were merged, the later write would replace
    // the earlier value and the comparison below would fail.
    for (const std::string& key : keys)
        this->Store().SetString(key, key + "!");
    this->Store().Flush();
    for (const std::string& key : keys) {
        EXPECT_TRUE(this->Store().HasKey(key)) << key;
        EXPECT_EQ(this->Store().GetString(key), key + "!") << key;
    }
    // Would be found if the key with the zero byte had been cut off at that byte.
    EXPECT_FALSE(this->Store().HasKey("a"));
}

TYPED_TEST(PreferencesStoreContract, EmptyStringIsStillAKey) {
    this->Store().SetString("Missions", "");
    this->Store().Flush();
    EXPECT_TRUE(this->Store().HasKey("Missions"));
    EXPECT_EQ(this->Store().GetString("Missions"), "");
}

TYPED_TEST(PreferencesStoreContract, LastSetterFixesTheKind) {
    PreferencesStore& store = this->Store();
    store.SetInt("Revive", 3);
    // A key holds one value of one kind, and reading it as the other kind gives the default. The 3
    // does not become "3", nor does "7" below become 7.
    EXPECT_EQ(store.GetString("Revive"), "");
    store.SetString("Revive", "7");
    EXPECT_EQ(store.GetInt("Revive"), 0);
    EXPECT_EQ(store.GetString("Revive"), "7");
    store.Flush();
    // Repeated after the flush because the kind has to be stored along with the value.
    EXPECT_EQ(store.GetInt("Revive"), 0);
    store.SetInt("Revive", 4);
    store.Flush();
    EXPECT_EQ(store.GetInt("Revive"), 4);
    EXPECT_EQ(store.GetString("Revive"), "");
}

TYPED_TEST(PreferencesStoreContract, OnlyFlushedWritesSurviveACrash) {
    this->Store().SetInt("Coin ammount", 2500);
    this->Store().SetString("Missions", "kept");
    this->Store().Flush();
    // Covers three kinds of loss: an overwritten int, a new key and an overwritten string.
    this->Store().SetInt("Coin ammount", 9999);
    this->Store().SetInt("Shield", 2);
    this->Store().SetString("Missions", "lost");
    this->Crash();
    EXPECT_EQ(this->Store().GetInt("Coin ammount"), 2500);
    EXPECT_EQ(this->Store().GetString("Missions"), "kept");
    EXPECT_FALSE(this->Store().HasKey("Shield"));
}

TYPED_TEST(PreferencesStoreContract, WritesAfterACrashFlushAsUsual) {
    this->Store().SetInt("Shield", 1);
    this->Crash();
    this->Store().SetInt("Shield", 2);
    this->Store().Flush();
    // The second crash proves that the flush reached durable storage; without it, the 2 could come
    // from pending writes.
    this->Crash();
    EXPECT_EQ(this->Store().GetInt("Shield"), 2);
}

TEST(SqliteStoreMaker, OpensARealSaveFileQuietly) {
    // The contract above only means something for SQLite if it did not fall back to memory.
    SqliteStoreMaker maker;
    // Open hands back the interface, so the cast is what shows which store is behind it.
    EXPECT_NE(dynamic_cast<SqlitePreferencesStore*>(&maker.Store()), nullptr);
    EXPECT_TRUE(maker.Log().Lines().empty());
}

TEST(MemoryPreferencesStore, DurableViewShowsOnlyFlushedValuesOfTheirKind) {
    MemoryPreferencesStore store;
    store.SetInt("Shield", 1);
    store.SetString("Missions", "a");
    EXPECT_FALSE(store.HasDurableKey("Shield"));
    // Durable reads return nullopt where GetInt would give 0, so a missing value and a stored zero
    // stay distinct.
    EXPECT_EQ(store.DurableInt("Shield"), std::nullopt);
    store.Flush();
    store.SetInt("Shield", 2);
    EXPECT_EQ(store.DurableInt("Shield"), 1);
    EXPECT_EQ(store.DurableString("Missions"), "a");
    // The key is durable but holds a string, so asking for an int finds nothing.
    EXPECT_EQ(store.DurableInt("Missions"), std::nullopt);
    EXPECT_EQ(store.DurableString("Shield"), std::nullopt);
    store.SimulateCrash();
    // The crash drops the pending 2, and the live value falls back to the flushed 1.
    EXPECT_EQ(store.GetInt("Shield"), 1);
}

}  // namespace
}  // namespace korvana
