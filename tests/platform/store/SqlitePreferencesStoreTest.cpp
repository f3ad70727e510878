// The save file on disk: where it goes, what happens to a damaged one, and how the game stays
// playable when there is no usable file at all.
#include "platform/store/SqlitePreferencesStore.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <regex>
#include <string>

#include "flow/SaveManager.hpp"
#include "platform/MemoryPreferencesStore.hpp"
#include "platform/store/DamagedSaveFile.hpp"
#include "platform/store/ScratchFolder.hpp"
#include "support/CaseName.hpp"

namespace korvana {
namespace {

using testing::ScratchFolder;

// Builds a file with the real SQLite library, the way another program would have.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // Closed before returning, so that no lock or open handle is left when the store opens the
    // file.
    sqlite3_close(db);
}

// A fixed start value gives the same bytes in every run, so a failure can be repeated. The
// unsigned arithmetic wraps by design, and the top eight bits are taken because the low bits of
// such a generator repeat after short periods.
std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A real profile whose table spans many pages, with one of the later pages overwritten.
void MakeProfileWithABadPage(const std::filesystem::path& file) {
    // The table has the columns the store expects, so a look at the schema alone finds nothing
    // wrong.
    std::string sql =
        "CREATE TABLE preferences(key TEXT PRIMARY KEY, int_value INTEGER, "
        "str_value TEXT);";
    // 400 rows of a little over 200 bytes make more than 80,000 bytes, about twenty pages of 4096.
    for (int i = 0; i < 400; ++i) {
        sql += "INSERT INTO preferences VALUES('key" + std::to_string(i) + "', NULL, '" +
               std::string(200, 'x') + "');";
    }
    MakeDatabase(file, sql);
    std::string bytes = testing::ReadBytes(file);
    const size_t page = 4096;
    // Besides keeping the damage away from the first pages, this keeps the subtraction below from
    // wrapping around on a small file.
    if (bytes.size() < 8 * page) {
        ADD_FAILURE() << "profile too small to damage: " << bytes.size();
        return;
    }
    // Overwrites the third page from the end without changing the file's length, so the header and
    // the size still agree.
    bytes.replace(bytes.size() - 3 * page, page, RandomBytes(page));
    testing::WriteBytes(file, bytes);
}

// Goes by the name alone, and directory order is not defined, so callers check the number of
// copies before they use the first.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

struct DamageCase {
    const char* name;
    // Leaves a damaged save file at the path.
    void (*make)(const std::filesystem::path& file);
};

// GoogleTest finds this by the argument's namespace and uses it in its messages; without it a case
// would be shown as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedSaveFileTest : public ::testing::TestWithParam<DamageCase> {
  protected:
    ScratchFolder folder_;
    RecordingLog log_;
};

TEST_P(DamagedSaveFileTest, IsKeptAsideAndANewProfileStarts) {
    const std::filesystem::path file = folder_.SaveFile();
    GetParam().make(file);
    // Read before the open, since the file is moved and a new one takes its place.
    const std::string original = testing::ReadBytes(file);

    auto store = SqlitePreferencesStore::Open(file, log_);
    // Open returns one of two kinds of store, and the cast tells them apart: a new profile on disk
    // is wanted here, not the fallback in memory.
    ASSERT_NE(dynamic_cast<SqlitePreferencesStore*>(store.get()), nullptr);
    // The profile with the bad page did contain key1, so finding it would mean that old rows were
    // carried over.
    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_FALSE(store->HasKey("Coin ammount"));

    const auto copies = DamagedCopies(folder_.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(std::regex_match(copies[0].filename().string(),
                                 std::regex(R"(profile\.sqlite\.damaged-\d{8}-\d{6})")))
        << copies[0];
    EXPECT_EQ(testing::ReadBytes(copies[0]), original);
    // The damage is reported in exactly one entry, which names the full path of the copy and has
    // no line break in it.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("kept it as " + copies[0].string()), std::string::npos)
        << log_.Lines()[0];
    EXPECT_EQ(log_.Lines()[0].find('\n'), std::string::npos) << log_.Lines()[0];

    // The new profile is a working one and is not mistaken for damage next time.
    store->SetInt("Coin ammount", 1700);
    store->Flush();
    // The first store has to be gone before the file is opened again, because a profile that is
    // still open is refused as in use.
    store.reset();
    store = SqlitePreferencesStore::Open(file, log_);
    EXPECT_EQ(store->GetInt("Coin ammount"), 1700);
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(DamagedCopies(folder_.Path()).size(), 1u);
}

// The cases fail at different depths. Random bytes and the 15 bytes of the header text are no
// database at all. The two made with other tables are sound for SQLite, so only a look at the
// tables and columns shows that they are not a profile. In the last one the schema is right too,
// and the damage appears only when the rows' pages are read.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSaveFileTest,
    ::testing::Values(DamageCase{"RandomBytes",
                                 [](const std::filesystem::path& file) {
                                     testing::WriteBytes(file, RandomBytes(5000));
                                 }},
                      DamageCase{"TruncatedHeader",
                                 [](const std::filesystem::path& file) {
                                     testing::WriteBytes(file, "SQLite format 3");
                                 }},
                      DamageCase{"AnotherProgramsDatabase",
                                 [](const std::filesystem::path& file) {
                                     MakeDatabase(file,
                                                  "CREATE TABLE scores(name TEXT, points INTEGER);"
                                                  "INSERT INTO scores VALUES('deep', 42);");
                                 }},
                      DamageCase{"TableWithoutOurColumns",
                                 [](const std::filesystem::path& file) {
                                     MakeDatabase(
                                         file, "CREATE TABLE preferences(name TEXT, value BLOB);");
                                 }},
                      DamageCase{"UnreadablePage", MakeProfileWithABadPage}),
    testing::CaseName());

TEST(KeepDamagedSaveFile, NeverOverwritesAnEarlierCopyAndTakesItsJournalAlong) {
    ScratchFolder folder;
    const std::filesystem::path file = folder.SaveFile();
    const std::time_t midJune2024 = 1718452800;  // 12:00 UTC, the same date or next to it anywhere
    std::error_code error;

    testing::WriteBytes(file, "first");
    // SQLite finds a rollback journal by the database's name, so one left behind could be applied
    // to the new profile that takes the old name.
    testing::WriteBytes(file.string() + "-journal", "first journal");
    const auto first = KeepDamagedSaveFile(file, midJune2024, error);
    ASSERT_FALSE(error) << error.message();
    testing::WriteBytes(file, "second");
    // The same time as before leads to the same name, which is taken by now; the second copy has
    // to get the suffix "-2".
    const auto second = KeepDamagedSaveFile(file, midJune2024, error);
    ASSERT_FALSE(error) << error.message();

    // The time in the name is local, so the day may be the 14th, 15th or 16th depending on the
    // time zone.
    EXPECT_TRUE(std::regex_match(first.filename().string(),
                                 std::regex(R"(profile\.sqlite\.damaged-2024061[456]-\d{6})")))
        << first;
    EXPECT_EQ(second.string(), first.string() + "-2");
    EXPECT_EQ(testing::ReadBytes(first), "first");
    EXPECT_EQ(testing::ReadBytes(second), "second");
    EXPECT_EQ(testing::ReadBytes(first.string() + "-journal"), "first journal");
    // The file is moved, not copied: the save path is free for a new profile.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
}

TEST(KeepDamagedSaveFile, ReportsAMissingFileAndMovesNothing) {
    ScratchFolder folder;
    std::error_code error;
    // A failure shows in two ways, an empty path and a set error code.
    EXPECT_EQ(KeepDamagedSaveFile(folder.SaveFile(), 0, error), std::filesystem::path());
    EXPECT_TRUE(error);
    EXPECT_TRUE(DamagedCopies(folder.Path()).empty());
}

struct UnusableCase {
    const char* name;
    // Returns a save path that cannot hold a database, even for root.
    std::filesystem::path (*make)(const ScratchFolder& folder);
};

void PrintTo(const UnusableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnusableSaveFileTest : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableSaveFileTest, FallsBackToMemoryWithOneLine) {
    ScratchFolder folder;
    RecordingLog log;
    const std::filesystem::path path = GetParam().make(folder);

    auto store = SqlitePreferencesStore::Open(path, log);
    // An unusable path still gives a store that works for this session, but it has to say that
    // progress is not kept.
    ASSERT_NE(dynamic_cast<MemoryPreferencesStore*>(store.get()), nullptr);
    EXPECT_FALSE(store->KeepsProgress());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("will not be kept"), std::string::npos) << log.Lines()[0];
    store->SetInt("Coin ammount", 1600);
    EXPECT_EQ(store->GetInt("Coin ammount"), 1600);
    // A path that cannot be used is a different matter from a damaged file, so nothing may be
    // moved aside.
    EXPECT_TRUE(DamagedCopies(folder.Path()).empty());
}

// The obstacles are about the kind of the path, not permissions, which would not stop root: a
// plain file where a folder is needed, a folder where the file is needed, and an empty path.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableSaveFileTest,
    ::testing::Values(UnusableCase{"FolderIsAFile",
                                   [](const ScratchFolder& folder) {
                                       testing::WriteBytes(folder.Path() / "korvana", "a file");
                                       return folder.Path() / "korvana" / "profile.sqlite";
                                   }},
                      UnusableCase{"SaveFileIsAFolder",
                                   [](const ScratchFolder& folder) {
                                       std::filesystem::create_directory(folder.SaveFile());
                                       return folder.SaveFile();
                                   }},
                      UnusableCase{"NoPathAtAll",
                                   [](const ScratchFolder&) { return std::filesystem::path(); }}),
    testing::CaseName());

TEST(SqlitePreferencesStore, ALockedProfileIsNotTakenForDamage) {
    // A second copy of the game holding the file must not get the player's profile moved aside.
    ScratchFolder folder;
    RecordingLog log;
    // The store lives only for this statement, so a complete profile is on disk and closed before
    // its bytes are read.
    SqlitePreferencesStore::Open(folder.SaveFile(), log)->Flush();
    const std::string before = testing::ReadBytes(folder.SaveFile());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.SaveFile().c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading as well, so the store cannot
    // even look at the tables.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto store = SqlitePreferencesStore::Open(folder.SaveFile(), log);
    // The lock is given up only after Open has returned, so the whole of Open ran against the
    // locked file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // A lock held through plain SQLite leads to the store in memory and one log entry. A second
    // store of the game on the same file is handled differently, with ProfileInUse.
    EXPECT_NE(dynamic_cast<MemoryPreferencesStore*>(store.get()), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(DamagedCopies(folder.Path()).empty());
    EXPECT_EQ(testing::ReadBytes(folder.SaveFile()), before);
}

TEST(SqlitePreferencesStore, MakesTheMissingFolders) {
    ScratchFolder folder;
    RecordingLog log;
    const auto file = folder.Path() / "share" / "korvana" / "profile.sqlite";
    auto store = SqlitePreferencesStore::Open(file, log);
    EXPECT_NE(dynamic_cast<SqlitePreferencesStore*>(store.get()), nullptr);
    // The file exists as soon as Open returns, with nothing set or flushed yet.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_TRUE(log.Lines().empty());
}

struct SavePathCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::filesystem::path expected;
};

void PrintTo(const SavePathCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultSavePathTest : public ::testing::TestWithParam<SavePathCase> {};

TEST_P(DefaultSavePathTest, FollowsTheEnvironment) {
    const auto& env = GetParam().env;
    // Works like getenv: null for a name that is not set, but a pointer to an empty text for one
    // set to nothing, so the two can be told apart. The pointers stay valid as long as the case's
    // map does.
    auto lookup = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(SqlitePreferencesStore::DefaultSavePath(lookup), GetParam().expected);
}

// The cases fix the order of choice: KORVANA_SAVE as the whole path, then XDG_DATA_HOME, then
// .local/share under HOME, and at last a bare file name in the working directory. An empty
// KORVANA_SAVE counts as not set, and a relative XDG_DATA_HOME such as "data" is passed over.
INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultSavePathTest,
    ::testing::Values(
        SavePathCase{"ExplicitSaveWins",
                     {{"KORVANA_SAVE", "/tmp/p.sqlite"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
                     "/tmp/p.sqlite"},
        SavePathCase{"DataHome",
                     {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}},
                     "/x/data/korvana/profile.sqlite"},
        SavePathCase{"EmptySaveIsUnset",
                     {{"KORVANA_SAVE", ""}, {"XDG_DATA_HOME", "/x"}},
                     "/x/korvana/profile.sqlite"},
        SavePathCase{"RelativeDataHomeIsIgnored",
                     {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/diver"}},
                     "/home/diver/.local/share/korvana/profile.sqlite"},
        SavePathCase{"HomeOnly",
                     {{"HOME", "/home/diver"}},
                     "/home/diver/.local/share/korvana/profile.sqlite"},
        SavePathCase{"NothingSet", {}, "profile.sqlite"}),
    testing::CaseName());

// A profile as the game writes it at a first launch, with a few values of its own.
std::string MakeRealProfile(const std::filesystem::path& file) {
    RecordingLog log;
    auto store = SqlitePreferencesStore::Open(file, log);
    SaveManager profile(*store);
    // Both loads come before the changes, so that loading cannot replace the values set here.
    profile.LoadData();
    profile.LoadMissionData();
    profile.coinAmmount = 777;
    profile.missionDataString = "0101";
    profile.SaveMissionData();
    profile.SaveData();
    // Closing the store first makes sure that the bytes returned are those of the finished file.
    // The log is declared before the store and so outlives it.
    store.reset();
    return testing::ReadBytes(file);
}

struct ByteCase {
    const char* name;
    size_t offset;
    char value;
};

void PrintTo(const ByteCase& c, std::ostream* out) {
    *out << c.name;
}

class ChangedByteTest : public ::testing::TestWithParam<ByteCase> {};

// Whatever one changed byte does to a real profile, opening it writes nothing into it: either
// the file is left exactly as found, or it is kept aside exactly as found.
TEST_P(ChangedByteTest, LeavesThePlayersBytesAsFound) {
    ScratchFolder folder;
    std::string bytes = MakeRealProfile(folder.SaveFile());
    // Stops the test if the profile is too short for the case, since the next line would otherwise
    // write past the end.
    ASSERT_GT(bytes.size(), GetParam().offset);
    bytes[GetParam().offset] = GetParam().value;
    testing::WriteBytes(folder.SaveFile(), bytes);

    RecordingLog log;
    auto store = SqlitePreferencesStore::Open(folder.SaveFile(), log);
    const auto copies = DamagedCopies(folder.Path());
    // Compared straight after Open, before any save. Both outcomes are right, depending on whether
    // the changed byte counts as damage, but in either one the bytes must match.
    if (copies.empty()) {
        EXPECT_EQ(testing::ReadBytes(folder.SaveFile()), bytes);
    } else {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(testing::ReadBytes(copies[0]), bytes);
    }
    // No values are checked here: loading and saving just have to get through on whatever store
    // came back, without a crash or an exception.
    SaveManager profile(*store);
    profile.LoadData();
    profile.LoadMissionData();
    profile.SaveData();
}

// The offsets follow SQLite's file format. Page 1 begins with a 100-byte file header, so its own
// page header starts at 100; the next page starts at 4096. The cell count sits 3 bytes into a page
// header, which gives 103 and 4099. With 0x7f as its high byte the count is at least 32512, far
// more than a page of 4096 bytes can hold.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ChangedByteTest,
    ::testing::Values(
        // The schema page says it holds no rows: the schema reads as empty, as if new.
        ByteCase{"SchemaCellCountHigh", 103, 0}, ByteCase{"SchemaCellCountLow", 104, 0},
        ByteCase{"SchemaPageType", 100, 0x0a}, ByteCase{"Magic", 0, 'X'},
        ByteCase{"PageSize", 16, 0x7f}, ByteCase{"PageCount", 31, 0x40},
        ByteCase{"SchemaCookie", 43, 0x55}, ByteCase{"TextEncoding", 59, 3},
        ByteCase{"TablePageType", 4096, 0x02}, ByteCase{"TableCellCount", 4099, 0x7f}),
    testing::CaseName());

TEST(SqlitePreferencesStore, ASecondGameOnTheSameProfileIsRefusedUntilTheFirstCloses) {
    ScratchFolder folder;
    RecordingLog log;
    auto first = SqlitePreferencesStore::Open(folder.SaveFile(), log);
    first->SetInt("Coin ammount", 1600);  // the first keeps a transaction open between saves
    // Here an exception is wanted instead of the fallback in memory, so that a second game does
    // not start on a profile that is in use.
    try {
        SqlitePreferencesStore::Open(folder.SaveFile(), log);
        FAIL() << "two games opened one profile";
    } catch (const ProfileInUse& e) {
        EXPECT_NE(std::string(e.what()).find(folder.SaveFile().string() + " is in use"),
                  std::string::npos)
            << e.what();
    }
    first->Flush();
    // Closing the first store gives the profile free; only then may the second open it and see the
    // saved 1600.
    first.reset();
    auto second = SqlitePreferencesStore::Open(folder.SaveFile(), log);
    EXPECT_EQ(second->GetInt("Coin ammount"), 1600);
    // The refusal is told through the exception alone and leaves nothing in the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SqlitePreferencesStore, ASaveThatFailsMidGameNoLongerClaimsToKeepProgress) {
    ScratchFolder folder;
    RecordingLog log;
    auto store = SqlitePreferencesStore::Open(folder.SaveFile(), log);
    EXPECT_TRUE(store->KeepsProgress());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.SaveFile().c_str(), &other), SQLITE_OK);
    // The lock is taken after a successful open, so the failure comes only with the save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Coin ammount", 1600);
    // Neither call throws when the write fails. The store drops its claim to keep progress, and
    // the two calls together log one line.
    store->Flush();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(store->KeepsProgress());
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Root writes to read-only files, so as root the check runs in a child as nobody. The child
// reports through its exit status; its messages go to standard error.
void AsAnOrdinaryUser(const ScratchFolder& folder, const std::function<bool()>& check) {
    if (geteuid() != 0) {
        // Without root rights the file's mode already applies, so the check can run in this
        // process.
        EXPECT_TRUE(check());
        return;
    }
    const uid_t nobody = 65534;
    // The scratch folder is open to its owner only, so the folder and its files must belong to
    // nobody before the child can reach them.
    ASSERT_EQ(chown(folder.Path().c_str(), nobody, nobody), 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ASSERT_EQ(chown(entry.path().c_str(), nobody, nobody), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first: once the user is no longer root, the process may not
        // change its group.
        const bool dropped = setgid(nobody) == 0 && setuid(nobody) == 0;
        // _exit ends the child without running destructors or exit handlers, so it does not delete
        // the scratch folder that the parent still uses. Failed expectations in the child would
        // not reach the parent either, which is why the check returns a bool.
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so a crash counts as a failure too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(SqlitePreferencesStore, AReadOnlyProfileIsPlayedAsSavedAndNothingIsWritten) {
    ScratchFolder folder;
    const std::string bytes = MakeRealProfile(folder.SaveFile());
    ASSERT_EQ(chmod(folder.SaveFile().c_str(), 0444), 0);
    AsAnOrdinaryUser(folder, [&] {
        RecordingLog log;
        auto store = SqlitePreferencesStore::Open(folder.SaveFile(), log);
        SaveManager profile(*store);
        profile.LoadData();
        profile.LoadMissionData();
        bool ok = profile.coinAmmount == 777 && profile.missionDataString == "0101" &&
                  !store->KeepsProgress() && log.Lines().size() == 1 &&
                  log.Lines()[0].find("read-only") != std::string::npos;
        // A change is still accepted and reads back as 1 during the session, though the file
        // cannot take it.
        profile.coinAmmount = 1;
        profile.SaveData();
        ok = ok && store->GetInt("Coin ammount") == 1;
        // The store is closed before the comparison, so that a write made on closing would be
        // noticed as well.
        store.reset();
        ok = ok && testing::ReadBytes(folder.SaveFile()) == bytes &&
             DamagedCopies(folder.Path()).empty();
        if (!ok) {
            for (const auto& line : log.Lines())
                std::fprintf(stderr, "log: %s\n", line.c_str());
        }
        return ok;
    });
}

// Save files the fuzzer found to fool the store: each is either kept aside exactly as it was,
// or kept in use and reads back what was saved into it.
TEST(DamagedSaveFiles, AreKeptAsideOrReadBackWhatWasSaved) {
    const std::filesystem::path folder = std::filesystem::path(KORVANA_TEST_DATA) / "damaged-saves";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        ScratchFolder scratch;
        const std::string bytes = testing::ReadBytes(entry.path());
        // Works on a copy, because the store may move or change the file and the test data must
        // stay as it is.
        testing::WriteBytes(scratch.SaveFile(), bytes);
        RecordingLog log;
        bool kept = false;
        {
            // The block closes this store before the same file is opened again; otherwise the
            // second open would be refused as in use.
            auto store = SqlitePreferencesStore::Open(scratch.SaveFile(), log);
            SaveManager profile(*store);
            profile.LoadData();
            profile.LoadMissionData();
            profile.coinAmmount = 4321;
            profile.SaveMissionData();
            profile.SaveData();
            // Asked after the saves, because a save that fails takes the claim back.
            kept = store->KeepsProgress();
        }
        for (const auto& copy : DamagedCopies(scratch.Path()))
            EXPECT_EQ(testing::ReadBytes(copy), bytes) << entry.path();
        // Opened again in both cases: even when progress was not kept, the file left behind must
        // not make the next start throw.
        auto again = SqlitePreferencesStore::Open(scratch.SaveFile(), log);
        if (kept) {
            EXPECT_EQ(again->GetInt("Coin ammount"), 4321) << entry.path();
        }
    }
    // Guards against an empty folder, with which the loop would check nothing.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace korvana
