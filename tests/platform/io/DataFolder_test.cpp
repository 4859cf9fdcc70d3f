/*
 * Checks how DataFolder picks its directory from an explicit override, XDG_DATA_HOME or HOME, and
 * how Ensure creates it. The override and the environment are shared by the whole process, so the
 * fixture clears the one and restores the other after each test.
 */
#include "platform/io/DataFolder.h"

#include "platform/io/TestFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Saves and restores one environment variable.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name_(name)
    {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~ScopedEnv()
    {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A null value removes the variable, which is a different case from setting it to an empty
    // string.
    void Set(const char* value)
    {
        if (value) ::setenv(name_, value, 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Stays empty when the variable was not set, so that the destructor removes it instead of
    // leaving an empty value behind.
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::Reset(); }
    ScopedEnv home{"HOME"};
    ScopedEnv xdg{"XDG_DATA_HOME"};
};

TEST_F(DataFolderTest, DefaultFollowsXdgThenHome)
{
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/x/data/hush"},
        {nullptr, "/h/.local/share/hush"},
        {"", "/h/.local/share/hush"},
        {"relative/data", "/h/.local/share/hush"}, // relative values are ignored
    };
    home.Set("/h");
    // The variable changes between calls, so Path must look at the environment each time and not
    // keep its first answer.
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        EXPECT_EQ(DataFolder::Path(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared)
{
    home.Set("/h");
    xdg.Set(nullptr);
    DataFolder::SetPath("/run/dir/");
    // The trailing slash is dropped, so File joins with a single one.
    EXPECT_EQ(DataFolder::Path(), "/run/dir");
    EXPECT_EQ(DataFolder::File("settings.json"), "/run/dir/settings.json");
    DataFolder::SetPath("");
    EXPECT_EQ(DataFolder::Path(), "/h/.local/share/hush");
}

TEST_F(DataFolderTest, EnsureCreatesParentsAndRefusesAFile)
{
    TestFolder folder;
    DataFolder::SetPath(folder.File("a/b/hush"));
    EXPECT_TRUE(DataFolder::Ensure().ok());
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/hush")));
    // Calling it again on an existing folder also succeeds.
    EXPECT_TRUE(DataFolder::Ensure().ok());

    // A regular file already has this path, so no directory can be made there and Ensure reports a
    // failed write.
    folder.Write("plain", "x");
    DataFolder::SetPath(folder.File("plain"));
    EXPECT_EQ(DataFolder::Ensure().code(), ErrorCode::WriteFailed);
}

} // namespace
