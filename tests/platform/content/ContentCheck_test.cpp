/*
 * Pins down the text and the problem count that CheckContent produces for a content folder, and
 * how LoadBuildList turns build.json into scene names and paths. The tests write small files, some
 * of them broken, run the check or the loader on the folder and compare the result, so wording and
 * order count as behaviour. One test does without the fixture, because the fixture owns an engine
 * and that test needs none to exist.
 */
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentFixture.h"
#include "platform/content/ContentTestTypes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Splits on newlines. The newline that ends a report adds no empty entry, since getline then finds
// nothing more to read.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(ContentTest, CheckContentReportsEveryFileAndCountsTheProblems)
{
    Write("build.json", R"({"scenes": ["Fine", "Broken", "Missing"]})");
    Write("scenes/Fine.json", R"({"objects": [ {"name": "Box", "children": [ {"prefab": "prefabs/Crate.json"} ]} ]})");
    Write("scenes/Broken.json", R"({"objects": [ {"name": "A", "components": [ {"type": "TestPlain", "fields": {"value": "x"}} ]} ]})");
    Write("prefabs/Crate.json", R"({"name": "Crate", "components": [ {"type": "TestPlain", "fields": {"value": 2}} ]})");
    // Lies in a subfolder and is used by no scene, so it is reported only if the check searches
    // prefabs/ recursively.
    Write("prefabs/deep/Bad.json", R"({"name": "Bad", "components": [ {"type": "TestGuarded"} ]})");
    Write("prefabs/notes.txt", "not a prefab; skipped");
    std::ostringstream out;
    // One problem each from Broken, Missing and Bad. Missing counts among the 3 scenes although it
    // has no file, while notes.txt is not among the 2 prefabs.
    EXPECT_EQ(CheckContent(root, out), 3);
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                    "scenes/Broken.json: A: TestPlain.value: expected a whole number, got the text \"x\"",
                                    "scenes/Missing.json: file 'scenes/Missing.json' not found",
                                    "prefabs/deep/Bad.json: Bad: TestGuarded.handle: must be set",
                                    "Checked 3 scenes and 2 prefabs: 3 problems",
                                }));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Empty") << "checking loads nothing into the game";
}

TEST(ContentCheck, WorksWithoutARunningEngineAndReportsABadBuildList)
{
    ASSERT_EQ(Engine::Current(), nullptr);
    const std::string folder = (std::filesystem::temp_directory_path() / "hush-check-no-engine").string();
    std::filesystem::create_directories(folder + "/scenes");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check reads it.
    std::ofstream(folder + "/build.json") << R"({"scenes": ["One"]})";
    std::ofstream(folder + "/scenes/One.json") << R"({"objects": [ {"name": "A", "components": [ {"type": "TestPlain"} ]} ]})";
    std::ostringstream out;
    EXPECT_EQ(CheckContent(folder, out), 0);
    EXPECT_EQ(out.str(), "Checked 1 scene and 0 prefabs: no problems\n");
    EXPECT_EQ(Engine::Current(), nullptr);

    // One.json still exists, but scenes are taken from the list alone, so a bad list leaves 0
    // scenes checked.
    std::ofstream(folder + "/build.json") << R"({"scenes": "One"})";
    std::ostringstream bad;
    EXPECT_EQ(CheckContent(folder, bad), 1);
    EXPECT_EQ(bad.str(), "build.json: \"scenes\" must be a list of scene names\nChecked 0 scenes and 0 prefabs: 1 problem\n");
    std::filesystem::remove_all(folder);
}

struct BuildListCase {
    const char* text; // null: no build.json at all
    const char* error;
};

TEST_F(ContentTest, BuildListNamesScenesInOrderAndRefusesBadLists)
{
    Write("build.json", R"({"scenes": ["Init", "Level_1"]})");
    std::vector<BuildScene> list;
    ASSERT_FALSE(LoadBuildList(root, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "Level_1");
    EXPECT_EQ(list[1].path, "scenes/Level_1.json");

    // Scene positions in the messages count from zero: for ["A", "A"] the repeated name is
    // reported at scene 1.
    const BuildListCase cases[] = {
        {"[1]", "build.json: expected {\"scenes\": [...]}"},
        {R"({"scenes": [], "extra": 1})", "build.json: unknown key 'extra' (keys: scenes)"},
        {R"({"scenes": ["A", "A"]})", "build.json: scene 1: 'A' is listed twice"},
        {R"({"scenes": ["../A"]})", "build.json: scene 0: '../A' is not a scene name (a file name in scenes/, without .json)"},
        {R"({"scenes": ["a/b"]})", "build.json: scene 0: 'a/b' is not a scene name (a file name in scenes/, without .json)"},
        {R"({"scenes": [3]})", "build.json: scene 0: expected a scene name"},
        {R"({"scenes": [)", "build.json: malformed JSON"},
    };
    for (const auto& c : cases) {
        Write("build.json", c.text);
        // Starts from the good list of two, so a size of 2 afterwards shows that nothing was
        // cleared or added before the error.
        std::vector<BuildScene> kept = list;
        GameError e = LoadBuildList(root, kept);
        EXPECT_EQ(e.code(), ErrorCode::Malformed) << c.text;
        // Finding the text at position 0 means "starts with", so further detail may follow the
        // expected part.
        EXPECT_EQ(e.FullText().rfind(c.error, 0), 0u) << c.text << " -> " << e.FullText();
        EXPECT_EQ(kept.size(), 2u) << "the list is untouched on error";
    }
    std::filesystem::remove(root + "/build.json");
    EXPECT_EQ(LoadBuildList(root, list).code(), ErrorCode::NotFound);
}

} // namespace
