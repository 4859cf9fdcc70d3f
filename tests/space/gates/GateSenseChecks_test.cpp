/*
 * Builds a two-layer level as scene text, bends one reference per case and expects the content
 * checks to answer with one exact message that names the object's path and the field. Level holds
 * the references and splices them into the scene, and WriteLevel puts that scene and a build list
 * into the content folder. Each bent level then goes through the scene's own error list, the check
 * of the whole folder and a load by name. The unchanged level has a test of its own, which shows
 * that the errors come from the bent field and not from the scene around it.
 */
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentFixture.h"

#include <sstream>
#include <string>

namespace {

// Two layers, each with a room; layer 0 has a side door between its rooms, an enter door to layer 1
// and the layer controller's list; layer 1 has the exit door back. Each field is written as given,
// so that a case can point one of them where it makes no sense.
struct Level {
    std::string doorRoomRight = "l0.b";
    std::string enterToLayer = "l1";
    std::string exitEnterGate = "l0.enter";
    std::string layers = R"([{"ref": "l0"}, {"ref": "l1"}])";

    // The fields are pasted in without escaping, so each must be valid where it lands: a bare
    // object id for the three references, a whole JSON array for layers.
    std::string Scene() const
    {
        // ref("l0.a", "RoomScript") gives {"ref": "l0.a", "type": "RoomScript"}; the layer list
        // and enterGate are written without a type.
        auto ref = [](const std::string& id, const char* type) {
            return R"({"ref": ")" + id + R"(", "type": ")" + type + R"("})";
        };
        return R"({"objects": [{"name": "GameLayers", "components": [{"type": "GameLayerController", "fields": {"layers": )" + layers +
               R"(}}], "children": [
  {"id": "l0", "name": "Layer0", "components": [{"type": "GameLayer", "fields": {"layerNum": 0}}], "children": [
    {"id": "l0.a", "name": "Hall", "components": [{"type": "RoomScript"}]},
    {"id": "l0.b", "name": "Workshop", "components": [{"type": "RoomScript"}]},
    {"name": "Door", "components": [{"type": "HorizontalGate", "fields": {"roomLeft": )" + ref("l0.a", "RoomScript") +
               R"(, "roomRight": )" + ref(doorRoomRight, "RoomScript") + R"(}}]},
    {"id": "l0.enter", "name": "CellarDoor", "components": [{"type": "EnterLayerGate", "fields": {"toLayer": )" +
               ref(enterToLayer, "GameLayer") + R"(}}]}]},
  {"id": "l1", "name": "Layer1", "components": [{"type": "GameLayer", "fields": {"layerNum": 1}}], "children": [
    {"id": "l1.exit", "name": "CellarExit", "components": [{"type": "ExitLayerGate", "fields": {"enterGate": )" +
               R"({"ref": ")" + exitEnterGate + R"("})" + R"(}}]}]}]}]})";
    }
};

class GateSenseChecks : public ContentTest {
protected:
    void WriteLevel(const Level& level)
    {
        Write("build.json", R"({"scenes": ["Level"]})");
        Write("scenes/Level.json", level.Scene());
    }
};

TEST_F(GateSenseChecks, TheSoundLevelLoads)
{
    WriteLevel(Level());
    EXPECT_TRUE(SceneErrors("scenes/Level.json").empty());
}

TEST_F(GateSenseChecks, GatesAndLayerListsThatMakeNoSenseAreRefusedWhereTheyAreWritten)
{
    struct Case {
        const char* what;
        Level level;
        std::string error;
    };
    // Each level departs from the sound one in a single field, so exactly one error is due. The
    // bent ids still name objects of the scene, which keeps a dangling reference from being the
    // cause.
    Level sameRoom, ownLayer, exitToOwnLayer, twice;
    sameRoom.doorRoomRight = "l0.a";
    ownLayer.enterToLayer = "l0";
    exitToOwnLayer.exitEnterGate = "l1.exit";
    twice.layers = R"([{"ref": "l0"}, {"ref": "l1"}, {"ref": "l0"}])";
    const Case cases[] = {
        {"a side door from a room to the same room", sameRoom,
         "scenes/Level.json: GameLayers/Layer0/Door: HorizontalGate.roomRight: is roomLeft again: a gate joins two different rooms"},
        {"a layer door to its own layer", ownLayer,
         "scenes/Level.json: GameLayers/Layer0/CellarDoor: EnterLayerGate.toLayer: is the door's own layer 0: a layer door "
         "leads to another layer"},
        {"an exit door back to its own layer", exitToOwnLayer,
         "scenes/Level.json: GameLayers/Layer1/CellarExit: ExitLayerGate.enterGate: stands in the door's own layer 1: an exit "
         "door leads back to another layer"},
        {"a layer listed twice", twice,
         "scenes/Level.json: GameLayers: GameLayerController.layers[2]: names layer Layer0 again (first at layers[0]): each "
         "layer is listed once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevel(c.level);
        // Comparing the whole list also catches a second error reported for the same mistake.
        EXPECT_EQ(SceneErrors("scenes/Level.json"), std::vector<std::string>{c.error});

        std::ostringstream out;
        EXPECT_EQ(CheckContent(root, out), 1) << "--check-content counts it";
        EXPECT_NE(out.str().find(c.error), std::string::npos) << out.str();

        // The load below goes by scene name, so the build list has to be installed first; a
        // failure here ends the test.
        ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
        const GameError refused = engine.scenes().LoadNow("Level", LoadSceneMode::Single);
        EXPECT_NE(refused.FullText().find("Scene 'Level' was refused"), std::string::npos) << refused.FullText();
    }
}

} // namespace
