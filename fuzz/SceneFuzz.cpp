// Fuzzes the scene reader: the input is a scene file, built the way the scene manager builds one
// (document, prefab expansion, objects, fields, references, checks) into a throwaway scene. The
// content folder is a copy of the game's content, so the input may instantiate its prefabs and
// name its assets.

#include "FuzzFolder.h"

#include "platform/content/ContentReport.h"
#include "platform/content/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/log/Console.h"
#include "platform/scene/Scene.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

struct SceneFixture {
    FuzzFolder content{"hush-fuzz-scene"};
    Engine engine;

    SceneFixture()
    {
        Console::SetStderr(false);
        std::filesystem::copy(HUSH_SOURCE_DIR "/content", content.path(), std::filesystem::copy_options::recursive);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SceneFixture fixture;
    const char* const file = "scenes/FuzzInput.json";
    fixture.content.Write(file, data, size);
    ContentReport report;
    LoadedScene scratch(0, "FuzzInput", file, -1, false);
    SceneLoader::BuildScene(fixture.content.path(), file, scratch, report);
    return 0;
}
