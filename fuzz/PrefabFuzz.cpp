// Fuzzes the prefab reader: the input is a prefab file, built as a tree of its own the way game
// code spawns one. The content folder is a copy of the game's content, so the input may nest the
// game's prefabs and name its assets.

#include "FuzzFolder.h"

#include "platform/content/ContentReport.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

struct PrefabFixture {
    FuzzFolder content{"hush-fuzz-prefab"};
    Engine engine;

    PrefabFixture()
    {
        Console::SetStderr(false);
        std::filesystem::copy(HUSH_SOURCE_DIR "/content", content.path(), std::filesystem::copy_options::recursive);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PrefabFixture fixture;
    const char* const file = "prefabs/FuzzInput.json";
    fixture.content.Write(file, data, size);
    ContentReport report;
    std::unique_ptr<GameObject> built = SceneLoader::BuildPrefab(fixture.content.path(), file, report);
    return 0;
}
