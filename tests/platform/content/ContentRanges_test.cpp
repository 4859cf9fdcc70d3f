/*
 * Checks that component numbers outside their allowed range are refused with an error that names
 * the file, object, component and field. One test sends a table of one-field scenes through
 * SceneErrors. The other copies the sample content, inserts a single delay and runs both the
 * content check and a real scene load on it. The expected messages spell out the limits, so
 * changing a component's range means changing its row here.
 */
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// One object carrying one of the game's components with one authored field.
std::string SceneWith(const std::string& type, const std::string& fields)
{
    // The fields text is pasted in unescaped between braces, so it must already be valid JSON
    // members: "loops": 5 becomes "fields": {"loops": 5}.
    return R"({"objects": [{"name": "Thing", "components": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}]}";
}

class ContentRanges : public ContentTest {};

TEST_F(ContentRanges, TimesSizesAndCountsPlayCannotSurviveAreRefusedAtTheField)
{
    struct Case {
        const char* type;
        const char* fields;
        const char* error; // after "scenes/T.json: Thing: "
    };
    // The rows try both ends of the ranges: waitTime -5 falls below -1, and orthographicSize 0
    // meets a lower end that is itself excluded. Numbers are echoed with six significant digits,
    // so 604800 stays as it is while 2000000000 appears as 2e+09. Rows that stop before "got"
    // match because only the start of the error is compared.
    const Case cases[] = {
        {"SceneActionMulti", R"("textDelay": 604800)", "SceneActionMulti.textDelay: must lie within 0..600 seconds, got 604800"},
        {"SceneActionMulti", R"("animationDelay": 3.4e38)",
         "SceneActionMulti.animationDelay: must lie within 0..600 seconds, got 3.4e+38"},
        {"AnimationCustom", R"("animationDelay": 604800)", "AnimationCustom.animationDelay: must lie within 0..600 seconds"},
        {"SceneActionStop", R"("waitTime": -5)", "SceneActionStop.waitTime: must lie within -1..600 seconds, got -5"},
        {"NPC_AnimationHandler", R"("newIdleTime": [1, 1e9])",
         "NPC_AnimationHandler.newIdleTime: each part must lie within -1..600 seconds, got [1, 1e+09]"},
        {"TweenAnimation", R"("duration": 1e30)", "TweenAnimation.duration: must lie within 0..600 seconds"},
        {"TweenAnimation", R"("loops": 2000000000)", "TweenAnimation.loops: must lie within -1..10000, got 2e+09"},
        {"DialogBox", R"("minShowTime": 604800)", "DialogBox.minShowTime: must lie within 0..600 seconds"},
        {"VirtualCamera", R"("orthographicSize": 3.4e38)",
         "VirtualCamera.orthographicSize: must be above 0 and at most 10000 units, got 3.4e+38"},
        {"VirtualCamera", R"("orthographicSize": 0)", "VirtualCamera.orthographicSize: must be above 0 and at most 10000 units"},
        {"SpriteRenderer", R"("size": [1, 3.4e38])", "SpriteRenderer.size: each part must lie within 0..10000 units"},
        {"GuardViewCone", R"("viewLength": 0)", "GuardViewCone.viewLength: must be above 0 and at most 10000 units, got 0"},
        {"Text", R"("fontSize": 2000000000)", "Text.fontSize: must lie within 1..512, got 2e+09"},
        {"CanvasScaler", R"("scaleFactor": 1e30)", "CanvasScaler.scaleFactor: must lie within 0..100, got 1e+30"},
        {"SceneActionTweenTimer", R"("TimeInSec": 604800)", "SceneActionTweenTimer.TimeInSec: must lie within 0..600 seconds"},
    };
    for (const Case& c : cases) {
        // Adds the component and field to a failure message; without it every row would fail at
        // the same line with no hint which one it was.
        SCOPED_TRACE(std::string(c.type) + " " + c.fields);
        Write("scenes/T.json", SceneWith(c.type, c.fields));
        const std::vector<std::string> errors = SceneErrors("scenes/T.json");
        // Fatal, because the next line reads errors[0], which an empty list does not have.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].rfind(std::string("scenes/T.json: Thing: ") + c.error, 0), 0u) << errors[0];
    }
}

// The sample level with its lamp's line delayed by a week, as a hostile copy of the content would
// have it: the check names the lamp's action and the level is refused when it is loaded.
class HostileSampleLevel : public ContentTest {
protected:
    // Returns void because gtest's fatal assertions leave the function with a plain return.
    void CopyWithLampTextDelay(const std::string& delay)
    {
        // Works on a copy in the temporary root, so the edit below never touches the source tree's
        // content.
        std::filesystem::copy(std::string(HUSH_SOURCE_DIR) + "/content", root, std::filesystem::copy_options::recursive);
        const std::string scene = root + "/scenes/0_b_Prologue.json";
        std::stringstream text;
        text << std::ifstream(scene).rdbuf();
        std::string s = text.str();
        // The key includes its trailing comma and the inserted text ends with one, so the JSON
        // stays valid: "actionTextKey": "LookLampDark","textDelay": 604800, and then the next
        // member. Only the first match is changed. Rewording or respacing this line in the sample
        // scene makes the search fail.
        const std::string key = R"("actionTextKey": "LookLampDark",)";
        const std::size_t at = s.find(key);
        ASSERT_NE(at, std::string::npos);
        s.insert(at + key.size(), R"("textDelay": )" + delay + ",");
        std::ofstream(scene, std::ios::binary) << s;
    }
};

TEST_F(HostileSampleLevel, ALampLineDelayedByAWeekIsALocatedErrorAndTheLevelIsRefused)
{
    // A week in seconds is 7 x 86400 = 604800, far above the limit of 600.
    CopyWithLampTextDelay("604800");
    const std::string error = "scenes/0_b_Prologue.json: GameLayers/Layer0/Rooms/Workshop/Lamp/DarkActionHandler/SwitchOn: "
                              "SceneActionMulti.textDelay: must lie within 0..600 seconds, got 604800";
    std::ostringstream out;
    // Exactly one problem, so the rest of the sample content has to pass the check as well.
    EXPECT_EQ(CheckContent(root, out), 1);
    EXPECT_NE(out.str().find(error), std::string::npos) << out.str();

    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    LogCapture log;
    const GameError refused = engine.scenes().LoadNow("0_b_Prologue", LoadSceneMode::Single);
    EXPECT_NE(refused.FullText().find("Scene '0_b_Prologue' was refused"), std::string::npos) << refused.FullText();
    EXPECT_TRUE(log.Contains(LogLevel::Error, error));
}

} // namespace
