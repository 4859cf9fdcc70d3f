// The level's marker pass through its authoring road, `hush --save-marker-pass --scene NAME`: on
// every level scene of the build list the pass, run on the scene as loaded, takes every marker off
// and puts back exactly the markers the content carries (the content generator places them by the
// same rules), each of its kind, and prints the lists the level save reads.

#include "scenarios/GameRun.h"

namespace {

// "<marker kind> <object path>" of every save-finder marker in a scene file's object tree.
void AuthoredMarkers(const nlohmann::json& object, const std::string& parent, std::vector<std::string>& out)
{
    const std::string path = parent.empty() ? object.value("name", "") : parent + "/" + object.value("name", "");
    for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        if (type.rfind("SaveFinder", 0) == 0) out.push_back(type + " " + path);
    }
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) AuthoredMarkers(child, path, out);
}

// The marked objects the pass printed (the indented lines).
std::vector<std::string> PrintedMarkers(const std::string& printed)
{
    std::istringstream in(printed);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  ", 0) == 0) out.push_back(line.substr(2));
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

class SaveMarkerPassScenario : public GameRun {
protected:
    // The pass's print on scene, and the run's exit code.
    std::string Pass(const std::string& scene, int& code)
    {
        testing::internal::CaptureStdout();
        code = RunGame({"--save-marker-pass", "--scene", scene, "--data-dir", Path("data")});
        return testing::internal::GetCapturedStdout();
    }
    static nlohmann::json SceneFile(const std::string& scene)
    {
        return nlohmann::json::parse(Read(std::string(HUSH_SOURCE_DIR) + "/content/scenes/" + scene + ".json"));
    }
};

TEST_F(SaveMarkerPassScenario, OnEveryLevelSceneThePassMarksExactlyTheObjectsTheContentMarks)
{
    const nlohmann::json build = nlohmann::json::parse(Read(std::string(HUSH_SOURCE_DIR) + "/content/build.json"));
    int levels = 0, marked = 0;
    for (const std::string& scene : build["scenes"].get<std::vector<std::string>>()) {
        const nlohmann::json file = SceneFile(scene);
        std::vector<std::string> authored;
        bool level = false;
        for (const nlohmann::json& root : file["objects"]) {
            level = level || root.value("name", "") == "LevelManager";
            AuthoredMarkers(root, "", authored);
        }
        if (!level) continue;
        SCOPED_TRACE(scene);
        ++levels;
        int code = -1;
        const std::string printed = Pass(scene, code);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(Sorted(PrintedMarkers(printed)), Sorted(authored)) << printed;
        marked += static_cast<int>(authored.size());
        if (scene == "2_a_Offices") {
            // The corridor's sting is the level's one music marker; the music bed carries none.
            EXPECT_NE(printed.find("saveableMusic (SaveFinderMusicObject): 1\n  SaveFinderMusicObject Music/CorridorSting\n"),
                      std::string::npos);
        }
    }
    EXPECT_GE(levels, 4);
    EXPECT_GT(marked, 20);
}

TEST_F(SaveMarkerPassScenario, AMenuSceneHasNoLevelToMark)
{
    int code = -1;
    testing::internal::CaptureStderr();
    const std::string printed = Pass("Menu", code);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "");
    EXPECT_EQ(code, 2);
    EXPECT_NE(said.find("--save-marker-pass: the scene Menu has no level manager"), std::string::npos) << said;
}
