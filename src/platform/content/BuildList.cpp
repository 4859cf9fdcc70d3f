/*
 * Reads the ordered list of scenes and hands it to the scene manager with a loader for the same
 * content root. LoadBuildList checks the whole document into a local list before giving it out,
 * and InstallBuildList changes the manager only after that has succeeded.
 */
#include "platform/content/BuildList.h"

#include "platform/content/SceneLoader.h"
#include "platform/json/JsonParse.h"

#include <set>

GameError LoadBuildList(const std::string& contentRoot, std::vector<BuildScene>& out)
{
    constexpr const char* kFile = "build.json";
    std::string full;
    if (GameError e = ResolveContentFile(contentRoot, kFile, full))
        return GameError(std::string(kFile) + ": no build list in " + contentRoot, e);
    std::string text;
    nlohmann::json doc;
    if (GameError e = ReadContentFile(full, 1024 * 1024, text)) return GameError(kFile, e);
    if (GameError e = ParseJson(text, doc, {1024 * 1024, 8})) return GameError(kFile, e);
    auto malformed = [&](const std::string& what) { return GameError(std::string(kFile) + ": " + what, ErrorCode::Malformed); };
    if (!doc.is_object()) return malformed("expected {\"scenes\": [...]}");
    // Unknown keys are refused before "scenes" is looked up, so a misspelt "scene" is reported by
    // its own name.
    for (const auto& [key, value] : doc.items())
        if (key != "scenes") return malformed("unknown key '" + key + "' (keys: scenes)");
    auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array()) return malformed("\"scenes\" must be a list of scene names");
    std::vector<BuildScene> list;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& name = (*scenes)[i];
        const std::string at = "scene " + std::to_string(i) + ": ";
        if (!name.is_string()) return malformed(at + "expected a scene name");
        const std::string scene = name.get<std::string>();
        // A slash is refused separately because a path with folders can be a valid content path
        // without being a plain scene name.
        if (!CheckContentPath(scene).empty() || scene.find('/') != std::string::npos)
            return malformed(at + "'" + scene + "' is not a scene name (a file name in scenes/, without .json)");
        if (!seen.insert(scene).second) return malformed(at + "'" + scene + "' is listed twice");
        // The position is the build index: in ["InitialiseGameScene", "Loading"], "Loading" gets
        // index 1 and the path scenes/Loading.json.
        list.push_back({scene, "scenes/" + scene + ".json"});
    }
    out = std::move(list);
    return {};
}

GameError InstallBuildList(SceneManagerState& scenes, const std::string& contentRoot)
{
    std::vector<BuildScene> list;
    if (GameError e = LoadBuildList(contentRoot, list)) return e;
    scenes.SetBuildList(std::move(list));
    scenes.SetFileLoader(SceneFileLoader(contentRoot));
    return {};
}
