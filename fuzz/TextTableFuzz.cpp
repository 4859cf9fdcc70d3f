// Fuzzes the text table reader: the input is one table's text, loaded as each of the four kinds by
// a text manager on a scene object, as the level manager's text manager loads its list.

#include "FuzzFolder.h"

#include "core/text/TextManager.h"
#include "platform/content/ContentRoot.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManagerState.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct TextFixture {
    // An empty content folder: the manager's default tables are missing, so it starts empty.
    FuzzFolder content{"hush-fuzz-texts"};
    Engine engine;
    TextManager* texts = nullptr;

    TextFixture()
    {
        Console::SetStderr(false);
        ContentRoot::Set(content.path());
        engine.scenes().AddBuiltScene("Level", [](const BuildScene&, LoadedScene&) { return GameError(); });
        engine.scenes().LoadNow("Level", LoadSceneMode::Single);
        texts = GameObject::Create("Texts")->AddComponent<TextManager>();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TextFixture fixture;
    TextManager& texts = *fixture.texts;
    const std::string table(reinterpret_cast<const char*>(data), size);
    for (auto kind : {TextManager::TextType::SimpleTexts, TextManager::TextType::ActionTexts,
                      TextManager::TextType::InventoryScreenTexts, TextManager::TextType::Categories}) {
        texts.simpleTexts.clear();
        texts.itemActionTexts.clear();
        texts.pickUpTexts.clear();
        texts.categoryTexts.clear();
        texts.LoadTable(table, kind, "FuzzInput");
    }
    return 0;
}
