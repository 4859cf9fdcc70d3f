#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentFixture.h"
#include "platform/content/ContentTestTypes.h"
#include "platform/content/SceneDocument.h"

#include <gtest/gtest.h>

#include <new>
#include <sstream>

// A component whose load check runs out of memory, as a build past what the machine has would.
class TestOutOfMemory : public Behaviour {
public:
    static void Describe(FieldTable<TestOutOfMemory>& t)
    {
        t.Validate([](const TestOutOfMemory&, ContentReport&) { throw std::bad_alloc(); });
    }
};
HUSH_REGISTER_COMPONENT(TestOutOfMemory);

namespace {

class ContentLimitsTest : public ContentTest {
protected:
    // prefabs/Leaf.json holds one text field of 256 KB; prefabs/Row.json holds rowLeaves instances
    // of it; scenes/Grid.json holds rows instances of the row.
    void WriteGrid(int rowLeaves, int rows)
    {
        Write("prefabs/Leaf.json", R"({"name": "Leaf", "components": [{"type": "TestJournal", "fields": {"label": ")" +
                                       std::string(256 * 1024, 'x') + R"("}}]})");
        std::string leaves;
        for (int i = 0; i < rowLeaves; ++i)
            leaves += (i ? ", " : "") + std::string(R"({"prefab": "prefabs/Leaf.json", "name": "L)") + std::to_string(i) + "\"}";
        Write("prefabs/Row.json", R"({"name": "Row", "children": [)" + leaves + "]}");
        std::string objects;
        for (int i = 0; i < rows; ++i)
            objects += (i ? ", " : "") + std::string(R"({"prefab": "prefabs/Row.json", "name": "R)") + std::to_string(i) + "\"}";
        Write("scenes/Grid.json", R"({"objects": [)" + objects + "]}");
        Write("build.json", R"({"scenes": ["Grid"]})");
    }
};

TEST_F(ContentLimitsTest, NestedPrefabsPastTheByteBudgetAreRefusedWhereTheyCrossIt)
{
    // 100 x 50 instances of 256 KB would be 1.3 GB once expanded. The row read once and its first
    // copy come to 26 MiB; the second copy would cross 32 MiB.
    WriteGrid(50, 100);
    const std::vector<std::string> errors = SceneErrors("scenes/Grid.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("scenes/Grid.json: R1: expands the content past 32 MiB", 0), 0u) << errors[0];

    std::ostringstream out;
    EXPECT_EQ(CheckContent(root, out), 1);
    EXPECT_NE(out.str().find("scenes/Grid.json: R1: expands the content past 32 MiB"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("no problems"), std::string::npos);

    // A prefab that crosses it on its own is refused at the instance inside it.
    WriteGrid(200, 1);
    const std::vector<std::string> inside = SceneErrors("scenes/Grid.json");
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside[0].rfind("prefabs/Row.json: Row/L", 0), 0u) << inside[0];
    EXPECT_NE(inside[0].find("expands the content past 32 MiB"), std::string::npos) << inside[0];
}

TEST_F(ContentLimitsTest, ContentWithinTheBudgetLoadsAndIsCountedInFull)
{
    WriteGrid(20, 1);
    EXPECT_TRUE(SceneErrors("scenes/Grid.json").empty());
    ContentReport report;
    SceneDocumentReader reader(root, report);
    std::vector<ObjectNode> roots;
    ASSERT_TRUE(reader.ReadScene("scenes/Grid.json", roots));
    ASSERT_EQ(roots.size(), 1u);
    // The cached row and its copy both hold 20 texts of 256 KB.
    EXPECT_GE(CountNodeBytes(roots[0]), 20u * 256u * 1024u);
    EXPECT_LT(CountNodeBytes(roots[0]), 21u * 256u * 1024u);
}

TEST_F(ContentLimitsTest, ABuildThatRunsOutOfMemoryIsARefusalAndTheGameStaysWhereItWas)
{
    Write("build.json", R"({"scenes": ["Fine", "Greedy"]})");
    Write("scenes/Fine.json", R"({"objects": [{"name": "Box"}]})");
    Write("scenes/Greedy.json", R"({"objects": [{"name": "Hog", "components": [{"type": "TestOutOfMemory"}]}]})");
    ASSERT_FALSE(InstallBuildList(engine.scenes(), root));
    ASSERT_FALSE(engine.scenes().LoadNow("Fine", LoadSceneMode::Single));

    LogCapture log;
    const GameError error = engine.scenes().LoadNow("Greedy", LoadSceneMode::Single);
    EXPECT_NE(error.FullText().find("Scene 'Greedy' was refused"), std::string::npos) << error.FullText();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Greedy.json: Hog: TestOutOfMemory: check failed: std::bad_alloc"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fine");
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects()[0]->name(), "Box");

    // The scene-file builder itself (the start-up check calls it directly) never throws either.
    LoadedScene scratch(0, "Greedy", "scenes/Greedy.json", 1, false);
    EXPECT_TRUE(LoadSceneFile(root, {"Greedy", "scenes/Greedy.json"}, scratch));
    std::ostringstream out;
    EXPECT_EQ(CheckContent(root, out), 1);
    EXPECT_NE(out.str().find("scenes/Greedy.json: Hog: TestOutOfMemory: check failed: std::bad_alloc"), std::string::npos) << out.str();
}

} // namespace
