/*
 * Builds live game objects from the trees that SceneDocumentReader produces, for whole scenes and
 * for single prefabs. Build creates objects, components and field values from the root down and
 * records ids; Finish must follow once all roots are built, so references can be looked up by id.
 * Faults are collected in a ContentReport while building goes on, and LoadSceneFile and
 * Instantiate refuse the result if the report holds anything. Instantiate also places the finished
 * prefab in a scene or under a parent and switches it on.
 */
#include "platform/content/SceneLoader.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneDocument.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneRuntime.h"

#include <exception>
#include <new>

namespace {

void LogAll(const ContentReport& report)
{
    for (const auto& line : report.lines()) Debug::LogError(line);
    // The report can count more faults than it keeps lines for; with 120 counted and 100 kept, the
    // last line says 20 more.
    if (report.count() > report.lines().size())
        Debug::LogError(std::to_string(report.count() - report.lines().size()) + " more content errors not shown");
}

std::string CountText(std::size_t n) { return std::to_string(n) + (n == 1 ? " content error" : " content errors"); }

// A build that throws (out of memory, say) is refused like any bad content: one located error.
void ReportThrown(ContentReport& report, const std::string& file, const std::exception& e)
{
    const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    report.ErrorAt({file, "", "", ""}, memory ? std::string("could not be built: out of memory (") + e.what() + ")"
                                              : std::string("could not be built: ") + e.what());
}

} // namespace

SceneLoader::SceneLoader(const std::string& contentRoot, ContentReport& report)
    : report_(report), context_(report, contentRoot)
{
}

// The new object belongs to its parent if there is one, otherwise to the scene, otherwise to
// *detached; the returned pointer owns nothing. With neither parent nor scene, detached must not
// be null.
GameObject* SceneLoader::Build(const ObjectNode& node, GameObject* parent, LoadedScene* scene,
                               std::unique_ptr<GameObject>* detached)
{
    GameObject* go = nullptr;
    if (parent) {
        go = GameObject::Create(node.name, parent);
    } else {
        auto owned = std::make_unique<GameObject>(node.name);
        go = owned.get();
        if (scene) scene->AddRoot(std::move(owned));
        else *detached = std::move(owned);
    }
    go->SetTag(node.tag);
    go->SetLayer(node.layer);
    // Set directly: loading runs no lifecycle, the scene manager activates the scene afterwards.
    go->activeSelf_ = node.active;
    go->transform().SetLocalPosition(node.position);
    go->transform().SetLocalEulerAngles(node.rotation);
    go->transform().SetLocalScale(node.scale);
    // emplace keeps the first object recorded under an id.
    for (const auto& id : node.ids) ids_.emplace(id, go);

    for (const ComponentNode& cn : node.components) {
        const ContentLocation at{cn.origin.file, cn.origin.path, cn.type, ""};
        const ComponentTypeInfo* info = ComponentRegistry::Find(cn.type);
        // Only this component is skipped; the rest of the object is still built so that further
        // faults are found in the same pass.
        if (!info) {
            report_.ErrorAt({cn.origin.file, cn.origin.path, "", ""}, "unknown component type '" + cn.type + "'");
            continue;
        }
        std::unique_ptr<Component> made;
        try {
            made = info->factory();
        } catch (const std::exception& e) {
            report_.ErrorAt(at, std::string("could not be made: ") + e.what());
            continue;
        }
        if (cn.enabled) {
            // A component that is not a Behaviour cannot be switched off, so false is an error for
            // it, while true changes nothing and is accepted.
            if (auto* behaviour = dynamic_cast<Behaviour*>(made.get())) behaviour->SetEnabled(*cn.enabled);
            else if (!*cn.enabled) report_.ErrorAt({at.file, at.objectPath, at.component, "enabled"}, "is always enabled (not a Behaviour)");
        }
        Component* component = go->AttachComponent(std::move(made), /*runLifecycle=*/false);
        for (const FieldNode& field : cn.fields) {
            // Set anew for each field, since an override may come from another file than the
            // component. The location and the id prefix must both be in place before the value is
            // read.
            report_.where = {field.origin.file, field.origin.path, cn.type, ""};
            context_.idPrefix = field.origin.idPrefix;
            auto scope = context_.Field(field.name);
            const FieldDescription* description = info->description.FindField(field.name);
            if (!description) {
                context_.Error(info->description.fields.empty()
                                   ? "unknown field (" + cn.type + " has no authored fields)"
                                   : "unknown field (fields: " + JoinNames(info->description.FieldNames()) + ")");
                continue;
            }
            try {
                description->read(*component, field.value, context_);
            } catch (const std::exception& e) {
                context_.Error(std::string("could not be read: ") + e.what());
            }
        }
        // The field loop moved the location, so it goes back to the component before its checks
        // are queued.
        report_.where = at;
        for (const auto& check : info->description.checks)
            context_.DeferCheck([component, check](ContentReport& report) { check(*component, report); });
    }
    for (const ObjectNode& child : node.children) Build(child, go, nullptr, nullptr);
    return go;
}

void SceneLoader::Finish()
{
    // Gives null for an id that no built object has. This runs after the whole tree is built
    // because a reference may name an object that comes later in the file.
    context_.Finish([this](const std::string& id) -> GameObject* {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    });
}

// Objects are added to the scene as they are built, so on a fault it may be left partly filled.
// The report is the only sign of failure, and the caller has to check it.
void SceneLoader::BuildScene(const std::string& contentRoot, const std::string& file, LoadedScene& scene,
                             ContentReport& report)
{
    try {
        std::vector<ObjectNode> roots;
        SceneDocumentReader reader(contentRoot, report);
        if (!reader.ReadScene(file, roots)) return;
        SceneLoader loader(contentRoot, report);
        for (const ObjectNode& root : roots) loader.Build(root, nullptr, &scene, nullptr);
        loader.Finish();
    } catch (const std::exception& e) {
        ReportThrown(report, file, e);
    }
}

// Can return a root even though faults were reported, so a non-null result alone does not mean
// success. If building throws, the partly built tree is destroyed with its unique_ptr.
std::unique_ptr<GameObject> SceneLoader::BuildPrefab(const std::string& contentRoot, const std::string& file,
                                                     ContentReport& report)
{
    try {
        ObjectNode node;
        SceneDocumentReader reader(contentRoot, report);
        if (!reader.ReadPrefab(file, node)) return nullptr;
        SceneLoader loader(contentRoot, report);
        std::unique_ptr<GameObject> root;
        loader.Build(node, nullptr, nullptr, &root);
        loader.Finish();
        return root;
    } catch (const std::exception& e) {
        ReportThrown(report, file, e);
        return nullptr;
    }
}

GameObject* SceneLoader::Instantiate(const std::string& contentRoot, const std::string& file, GameObject* parent,
                                     GameError& error)
{
    error = GameError();
    SceneRuntime* runtime = SceneRuntime::Current();
    if (!runtime) {
        error = GameError("Prefab '" + file + "' cannot be instantiated without a running engine");
        return nullptr;
    }
    ContentReport report;
    std::unique_ptr<GameObject> root = BuildPrefab(contentRoot, file, report);
    // Both are checked because a tree may come back along with faults. A refused tree is destroyed
    // on return, before it was placed anywhere.
    if (!report.empty() || !root) {
        LogAll(report);
        error = GameError("Prefab '" + file + "' was refused: " + CountText(report.count()),
                          GameError(report.Summary(), ErrorCode::Malformed));
        return nullptr;
    }
    // Placed switched off and then switched on, so the lifecycle runs as for any activation.
    const bool active = root->activeSelf_;
    root->activeSelf_ = false;
    // Taken before root is moved into its owner, which leaves root empty.
    GameObject* raw = root.get();
    if (parent) {
        raw->parent_ = parent;
        raw->SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(root));
    } else {
        LoadedScene* scene = runtime->scenes().active();
        // With no active scene the object goes to the persistent one.
        if (!scene) scene = runtime->scenes().persistent();
        scene->AddRoot(std::move(root));
    }
    // A prefab written as inactive stays switched off until someone activates it.
    if (active) raw->SetActive(true);
    return raw;
}

GameError LoadSceneFile(const std::string& contentRoot, const BuildScene& entry, LoadedScene& scene)
{
    ContentReport report;
    SceneLoader::BuildScene(contentRoot, entry.path, scene, report);
    if (report.empty()) return {};
    LogAll(report);
    // The outer error names the scene and the number of faults; the inner one carries the report's
    // summary.
    return GameError("Scene '" + entry.name + "' was refused: " + CountText(report.count()),
                     GameError(report.Summary(), ErrorCode::Malformed));
}

SceneBuilder SceneFileLoader(const std::string& contentRoot)
{
    // Captures the content root by value, so the returned function can outlive the caller's
    // string.
    return [contentRoot](const BuildScene& entry, LoadedScene& scene) { return LoadSceneFile(contentRoot, entry, scene); };
}

GameObject* InstantiatePrefab(const std::string& path, GameObject* parent, GameError& error)
{
    return SceneLoader::Instantiate(ContentRoot::Get(), path, parent, error);
}
