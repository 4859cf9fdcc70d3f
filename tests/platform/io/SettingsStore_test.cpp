/*
 * Checks that SettingsStore keeps typed values in memory, writes them on Save and recovers from a
 * damaged file. The fixture points the global DataFolder into a temporary folder and builds the
 * store lazily, so a test can prepare settings.json or a log capture before the store loads.
 * Store() returns the current instance, while Reopened() destroys it and builds another, which
 * stands for a restart of the game. The tests compare what such a restart sees with what was
 * saved.
 */
#include "platform/io/SettingsStore.h"

#include "platform/io/DataFolder.h"
#include "platform/io/FileStore.h"
#include "platform/io/TestFolder.h"
#include "platform/log/Console.h"

#include <bit>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    // Must come before the first Store() call, since the store looks for its file there. The
    // folder itself is not created, so a first Save also has to cope with its absence.
    void SetUp() override { DataFolder::SetPath(folder.File("data")); }
    void TearDown() override
    {
        FileStore::ClearFaultHook();
        // The store goes before the path is reset, so it does not outlive the folder setting it
        // was made under.
        store_.reset();
        DataFolder::Reset();
    }
    // The store of this run, made on first use.
    SettingsStore& Store()
    {
        if (!store_) store_.emplace();
        return *store_;
    }
    // The store as a fresh run sees it.
    SettingsStore& Reopened()
    {
        // Unsaved values are lost here, and references returned by earlier Store() calls must no
        // longer be used.
        store_.reset();
        return Store();
    }
    std::string DataFile(std::string_view name) const { return "data/" + std::string(name); }

    TestFolder folder;
    std::optional<SettingsStore> store_;
};

TEST_F(SettingsStoreTest, SavedValuesComeBackWithTheirTypes)
{
    SettingsStore& store = Store();
    store.SetFloat("MasterVolume", 0.1f);
    store.SetFloat("Whole", 3.0f);
    store.SetInt("Level", -3);
    store.SetString("Name", "Fé \"quoted\"");
    store.SetInt("Replaced", 1);
    store.SetString("Replaced", "now a string");
    ASSERT_TRUE(store.Save().ok());

    SettingsStore& again = Reopened();
    // Comparing bits rather than values shows that the float came back through the text without
    // rounding.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(again.GetFloat("MasterVolume")), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(again.GetFloat("Whole"), 3.0f);
    EXPECT_EQ(again.GetInt("Whole", -1), -1) << "a whole float stays a float";
    EXPECT_EQ(again.GetInt("Level"), -3);
    EXPECT_EQ(again.GetString("Name"), "Fé \"quoted\"");
    EXPECT_EQ(again.GetString("Replaced"), "now a string");
    // Setting a string under a key drops the earlier number, so the integer read falls back to its
    // default.
    EXPECT_EQ(again.GetInt("Replaced", 9), 9);
}

TEST_F(SettingsStoreTest, WrongTypeOrAbsentKeyReadsAsDefault)
{
    SettingsStore& store = Store();
    store.SetString("Name", "x");
    store.SetInt("Count", 4);
    EXPECT_EQ(store.GetFloat("Name", 2.5f), 2.5f);
    EXPECT_EQ(store.GetInt("Name", 7), 7);
    EXPECT_EQ(store.GetString("Count", "dflt"), "dflt");
    // Even an integer is not converted when a float is asked for: the stored 4 yields the default
    // 1.5.
    EXPECT_EQ(store.GetFloat("Count", 1.5f), 1.5f);
    EXPECT_EQ(store.GetFloat("Absent", 0.75f), 0.75f);
    EXPECT_FALSE(store.HasKey("Absent"));
}

TEST_F(SettingsStoreTest, NothingReachesTheFileBeforeSave)
{
    SettingsStore& store = Store();
    store.SetFloat("MasterVolume", 0.5f);
    EXPECT_FALSE(FileStore::Exists(folder.File(DataFile("settings.json"))));
    EXPECT_FALSE(Reopened().HasKey("MasterVolume"));
}

TEST_F(SettingsStoreTest, DeletionsPersist)
{
    SettingsStore& store = Store();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    store.DeleteKey("never there");
    ASSERT_TRUE(store.Save().ok());
    EXPECT_FALSE(Reopened().HasKey("a"));
    // Store() returns the instance that Reopened() has just built, so both checks look at the same
    // loaded file.
    EXPECT_TRUE(Store().HasKey("b"));

    Store().DeleteAll();
    ASSERT_TRUE(Store().Save().ok());
    EXPECT_FALSE(Reopened().HasKey("b"));
}

TEST_F(SettingsStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint)
{
    // Must exist before the first Store() call, or a line logged while loading would be missed.
    LogCapture log;
    EXPECT_FALSE(Store().HasKey("MasterVolume"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, BadFileIsKeptAsideAndTheStoreStartsEmpty)
{
    // Covers broken syntax, roots that are not objects, value types the store does not hold and
    // numbers out of range: 3000000000 exceeds the largest 32-bit integer, 2147483647, and 1e300
    // exceeds the largest float, about 3.4e38.
    const char* const files[] = {
        "",
        "{not json",
        "{\"a\": 1",
        "[1, 2]",
        "\"just a string\"",
        "{\"a\": true}",
        "{\"a\": {\"nested\": 1}}",
        "{\"a\": null}",
        "{\"a\": 3000000000}",
        "{\"a\": 1e300}",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        // Drops the store of the previous round, so that the next Store() call loads the text
        // written below.
        store_.reset();
        std::filesystem::create_directories(folder.File("data"));
        folder.Write(DataFile("settings.json"), text);
        LogCapture log;

        SettingsStore& store = Store();
        EXPECT_FALSE(store.HasKey("a"));

        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[0].filter, "Settings");
        EXPECT_NE(log.lines()[0].text.find(folder.File(DataFile("settings.json"))), std::string::npos);
        // The ".bad" file of the previous round is still there, so this also requires the newest
        // bad file to take its place under the same name.
        EXPECT_EQ(folder.Read(DataFile("settings.json.bad")), text);
        EXPECT_FALSE(FileStore::Exists(folder.File(DataFile("settings.json"))));

        store.SetInt("a", 5);
        ASSERT_TRUE(store.Save().ok());
        EXPECT_EQ(Reopened().GetInt("a"), 5);
        EXPECT_EQ(log.lines().size(), 1u) << "the saved file reads cleanly";
    }
}

TEST_F(SettingsStoreTest, FullDiskIsReportedAndValuesStay)
{
    SettingsStore& store = Store();
    store.SetFloat("MasterVolume", 0.25f);
    // Fails just the Write stage, with the errno of a full disk.
    FileStore::SetFaultHook([](const std::string&, WriteStage stage) { return stage == WriteStage::Write ? ENOSPC : 0; });
    EXPECT_EQ(store.Save().code(), ErrorCode::DiskFull);
    EXPECT_EQ(store.GetFloat("MasterVolume"), 0.25f);
    FileStore::ClearFaultHook();
    // No value is set again before this retry, so a failed Save must not make the store believe
    // its values are already on disk.
    EXPECT_TRUE(store.Save().ok());
    EXPECT_EQ(Reopened().GetFloat("MasterVolume"), 0.25f);
}

} // namespace
