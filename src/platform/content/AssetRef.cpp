/*
 * Ties a content path to its loaded data. Set checks the extension, resolves the path under the
 * root and calls the LoadData of the concrete type, and it stores the paths only after all of that
 * has worked.
 */
#include "platform/content/AssetRef.h"

#include "platform/content/SceneLoader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// Lowercases only the path's extension, dot included, so entries from extensions() must be
// lowercase with a dot to match.
std::string LowerExtension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

std::string AssetRef::name() const { return std::filesystem::path(path_).stem().string(); }

GameError AssetRef::Set(const std::string& contentPath, const std::string& root)
{
    // Clearing first means that a failed Set leaves the reference empty rather than on its
    // previous content.
    Clear();
    const auto accepted = extensions();
    // An empty list accepts every extension.
    if (!accepted.empty()) {
        const std::string ext = LowerExtension(contentPath);
        if (std::find(accepted.begin(), accepted.end(), ext) == accepted.end()) {
            std::string list;
            for (auto e : accepted) list += (list.empty() ? "" : ", ") + std::string(e);
            return GameError(std::string(kindName()) + " '" + contentPath + "' must be a " + list + " file",
                             ErrorCode::Malformed);
        }
    }
    std::string full;
    // Puts the kind in front of the resolver's message and keeps its code, without adding a cause.
    if (GameError e = ResolveContentFile(root, contentPath, full))
        return GameError(std::string(kindName()) + " " + e.message(), e.code());
    if (GameError e = LoadData(full)) {
        // LoadData may have stored part of its result before it failed.
        ClearData();
        return GameError(std::string(kindName()) + " '" + contentPath + "' could not be loaded", e);
    }
    path_ = contentPath;
    fullPath_ = full;
    return {};
}

void AssetRef::Clear()
{
    path_.clear();
    fullPath_.clear();
    ClearData();
}

GameError TextAsset::LoadData(const std::string& fullPath) { return ReadContentFile(fullPath, kMaxBytes, text_); }

GameObject* PrefabRef::Instantiate(GameObject* parent, GameError& error) const
{
    // Gives null and NotFound when no prefab is set; otherwise error is left to InstantiatePrefab.
    if (empty()) {
        error = GameError("no prefab set", ErrorCode::NotFound);
        return nullptr;
    }
    return InstantiatePrefab(path(), parent, error);
}
