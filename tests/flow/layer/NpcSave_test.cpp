// The non-player characters in the level save: their records are written in name order, whatever
// their order in the scene, and each comes back to the character of its name; a file with another
// number of characters changes none of them.

#include "characters/npc/NpcFixture.h"

#include "platform/json/JsonRecord.h"
#include "save/SaveDataGameLayer.h"

namespace {

class NpcSave : public NpcTest {
protected:
    SaveDataGameLayerController SavedAndReadBack()
    {
        SaveDataGameLayerController record;
        layerController->Save(record);
        SaveDataGameLayerController read;
        EXPECT_FALSE(FromJson(ToJson(record), read)) << ToJson(record);
        return read;
    }
    static float X(NPC_SkeletonController* npc) { return npc->gameObject()->transform().localPosition().x; }
};

TEST_F(NpcSave, CharactersAreWrittenInNameOrderAndEachComesBackToItsOwnRecord)
{
    // In the scene Zed comes before Ann.
    NPC_SkeletonController* zed = Npc("Zed", 1.0f);
    NPC_SkeletonController* ann = Npc("Ann", 2.0f);
    engine.Frame();
    zed->gameObject()->transform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    ann->defaultIdle = "Nod";
    const SaveDataGameLayerController file = SavedAndReadBack();
    ASSERT_EQ(file.savedNpcs.size(), 2u);
    EXPECT_EQ(file.savedNpcs[0].savedName, "Ann");
    EXPECT_EQ(file.savedNpcs[1].savedName, "Zed");

    // As the scene loads again.
    zed->gameObject()->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    ann->defaultIdle = "Idle";
    layerController->Restore(file);
    EXPECT_EQ(X(zed), 7.0f);
    EXPECT_EQ(zed->defaultIdle, "Idle");
    EXPECT_EQ(X(ann), 2.0f);
    EXPECT_EQ(ann->defaultIdle, "Nod");
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "InsertData npc"));

    // A file with a third character restores none of the two.
    SaveDataGameLayerController more = file;
    more.savedNpcs.push_back(more.savedNpcs[1]);
    more.savedNpcs[2].savedName = "Zoe";
    zed->gameObject()->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    layerController->Restore(more);
    EXPECT_EQ(X(zed), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "savedNpcs records 3 live 2"));
}

} // namespace
