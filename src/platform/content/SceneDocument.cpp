/*
 * Turns scene and prefab JSON into a tree of ObjectNode values, with prefab instances already
 * copied in and overridden. ReadScene and ReadPrefab both lead to ReadObject, which recurses
 * through ReadChildren and hands entries with a "prefab" key to ReadInstance, which copies a
 * cached tree obtained from Prefab. Faults go into the shared report and reading continues where
 * it can, so one pass can find many. The object and byte totals and the prefab cache last as long
 * as the reader, while ids are tracked per file in a Document. Code that reports through context_
 * needs the report's location set first.
 */
#include "platform/content/SceneDocument.h"

#include "platform/content/ContentRoot.h"
#include "platform/content/FieldCodec.h"
#include "platform/json/JsonParse.h"
#include "platform/scene/LayerMask.h"

#include <algorithm>
#include <filesystem>

namespace {

const char* const kObjectKeys = "id, name, tag, layer, active, position, rotation, scale, components, children";
const char* const kInstanceKeys =
    "prefab, id, name, tag, layer, active, position, rotation, scale, overrides, components, children";
const char* const kOverrideKeys = "path, name, tag, layer, active, position, rotation, scale, component, index, enabled, fields";
// A file's top-level entry is depth 0 and each children list adds one, so depth 100 is still read
// and 101 is refused. A prefab file starts again at 0; kMaxPrefabNesting limits how many of those
// can be open inside one another.
constexpr int kMaxObjectDepth = 100;

std::string JoinPath(const std::string& parent, const std::string& name)
{
    return parent.empty() ? name : parent + "/" + name;
}

bool IsTransformKey(const std::string& key) { return key == "position" || key == "rotation" || key == "scale"; }

// Prefixes every id and every reference scope in a copied prefab tree with the instance's namespace.
void Qualify(ObjectNode& node, const std::string& prefix)
{
    // Nested instances are qualified from the inside out. The id "handle" becomes "door/handle"
    // when its prefab is copied as "door", and "house/door/handle" when the prefab holding that
    // copy is itself copied as "house".
    for (auto& id : node.ids) id = prefix + id;
    node.origin.idPrefix = prefix + node.origin.idPrefix;
    for (auto& c : node.components) {
        c.origin.idPrefix = prefix + c.origin.idPrefix;
        // A field carries its own origin because an override may have replaced it from a different
        // file than its component. Both need the new prefix, or references in the copy would be
        // read in the wrong namespace.
        for (auto& f : c.fields) f.origin.idPrefix = prefix + f.origin.idPrefix;
    }
    for (auto& child : node.children) Qualify(child, prefix);
}

// The object at a path of names below root ("" is root itself); null when a step is missing.
ObjectNode* FindByPath(ObjectNode& root, const std::string& path)
{
    ObjectNode* at = &root;
    std::size_t start = 0;
    while (at && start < path.size()) {
        // For "Body/Arm" the first round takes characters 0 to 3 and moves start to 5; the second
        // finds no slash, takes "Arm" and moves start to 9, past the end, which stops the loop.
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string_view step(path.data() + start, slash - start);
        ObjectNode* next = nullptr;
        // Among siblings with the same name the first one wins, so later ones cannot be reached by
        // path.
        for (auto& child : at->children)
            if (child.name == step) {
                next = &child;
                break;
            }
        at = next;
        start = slash + 1;
    }
    return at;
}

// Counts only the characters; the string objects themselves are already inside the sizeof of the
// struct that holds the origin.
std::size_t OriginBytes(const NodeOrigin& o) { return o.file.size() + o.path.size() + o.idPrefix.size(); }

std::size_t ComponentBytes(const ComponentNode& c)
{
    std::size_t n = sizeof(ComponentNode) + c.type.size() + OriginBytes(c.origin);
    // CountJsonBytes starts from sizeof(json), but the value sits inside FieldNode and is already
    // in its sizeof, so that part is taken off once. The sum cannot go below zero, since the count
    // includes at least that amount.
    for (const FieldNode& f : c.fields)
        n += sizeof(FieldNode) + f.name.size() + OriginBytes(f.origin) + CountJsonBytes(f.value) - sizeof(nlohmann::json);
    return n;
}

// The object itself, without its children.
std::size_t OwnBytes(const ObjectNode& node)
{
    std::size_t n = sizeof(ObjectNode) + node.name.size() + node.tag.size() + OriginBytes(node.origin);
    // The ids are vector elements stored outside the node, so each adds its string object as well
    // as its characters. Components do the same through the sizeof in ComponentBytes.
    for (const auto& id : node.ids) n += sizeof(std::string) + id.size();
    for (const auto& c : node.components) n += ComponentBytes(c);
    return n;
}

// Whole division: 33554432 bytes give "32 MiB", and any remainder is dropped.
std::string MiB(std::size_t bytes) { return std::to_string(bytes / (1024u * 1024u)) + " MiB"; }

} // namespace

std::size_t CountNodes(const ObjectNode& node)
{
    std::size_t n = 1;
    for (const auto& child : node.children) n += CountNodes(child);
    return n;
}

// Has to agree with what ReadObject charges per object, because a cached prefab's total from here
// is what each instance of it costs.
std::size_t CountNodeBytes(const ObjectNode& node)
{
    std::size_t n = OwnBytes(node);
    for (const auto& child : node.children) n += CountNodeBytes(child);
    return n;
}

std::size_t CountJsonBytes(const nlohmann::json& value)
{
    // Each heap node of the value is rounded up a little for the allocator's own book-keeping.
    constexpr std::size_t kNodeOverhead = 16;
    // Every value costs its own json slot, and the cases below add what it keeps on the heap. The
    // array [1, 2] comes to three slots, one array_t and one overhead.
    std::size_t n = sizeof(nlohmann::json);
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        n += sizeof(nlohmann::json::string_t) + kNodeOverhead + value.get_ref<const nlohmann::json::string_t&>().size();
        break;
    case nlohmann::json::value_t::binary: n += sizeof(nlohmann::json::binary_t) + kNodeOverhead + value.get_binary().size(); break;
    case nlohmann::json::value_t::array:
        n += sizeof(nlohmann::json::array_t) + kNodeOverhead;
        for (const auto& element : value) n += CountJsonBytes(element);
        break;
    case nlohmann::json::value_t::object:
        n += sizeof(nlohmann::json::object_t) + kNodeOverhead;
        // A map node: its links, the key and the value.
        for (const auto& [key, element] : value.items())
            n += 4 * sizeof(void*) + kNodeOverhead + sizeof(std::string) + key.size() + CountJsonBytes(element);
        break;
    // Numbers, booleans and null are held in the slot itself, so nothing is added.
    default: break;
    }
    return n;
}

// context_ is built from the member contentRoot_, not from the parameter, which has been moved
// from by then. This relies on contentRoot_ and report_ being declared before context_ in the
// class.
SceneDocumentReader::SceneDocumentReader(std::string contentRoot, ContentReport& report)
    : contentRoot_(std::move(contentRoot)), report_(report), context_(report, contentRoot_)
{
}

void SceneDocumentReader::Error(const std::string& file, const std::string& path, const std::string& what)
{
    report_.ErrorAt({file, path, "", ""}, what);
}

// A path that does not resolve is reported at askedFrom, the place that named the file. Once the
// file is found, faults in reading or parsing it are reported against the file itself. The same
// byte limit is given to the read and to the parser.
bool SceneDocumentReader::ParseFile(const std::string& file, nlohmann::json& out, const ContentLocation& askedFrom)
{
    std::string full;
    if (GameError e = ResolveContentFile(contentRoot_, file, full)) {
        report_.ErrorAt(askedFrom, e.FullText());
        return false;
    }
    std::string text;
    if (GameError e = ReadContentFile(full, kMaxFileBytes, text)) {
        Error(file, "", e.FullText());
        return false;
    }
    if (GameError e = ParseJson(text, out, {kMaxFileBytes, kMaxJsonDepth})) {
        Error(file, "", e.FullText());
        return false;
    }
    return true;
}

// Returns false only when the file cannot be parsed or its top value is not an object. Bad keys
// and refused entries are reported but still give true, so the caller must look at the report as
// well. A file without "objects" gives no roots and no error.
bool SceneDocumentReader::ReadScene(const std::string& file, std::vector<ObjectNode>& roots)
{
    nlohmann::json doc;
    if (!ParseFile(file, doc, {file, "", "", ""})) return false;
    if (!doc.is_object()) {
        Error(file, "", "a scene file holds an object {\"objects\": [...]}, got " + DescribeJson(doc));
        return false;
    }
    Document document{file, {}, 0};
    for (const auto& [key, value] : doc.items()) {
        if (key != "objects") {
            Error(file, "", "unknown key '" + key + "' (keys: objects)");
            continue;
        }
        if (!value.is_array()) {
            Error(file, "", "\"objects\" must be a list, got " + DescribeJson(value));
            continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            ObjectNode node;
            if (ReadObject(value[i], "", i, document, node, 0)) roots.push_back(std::move(node));
        }
    }
    return true;
}

// Goes through the same cache as instances do, then copies the tree out, so the caller's node does
// not depend on the reader. No prefix is added for the file itself: its own ids stay as written.
bool SceneDocumentReader::ReadPrefab(const std::string& file, ObjectNode& root)
{
    const CachedPrefab* prefab = Prefab(file, {file, "", "", ""});
    if (!prefab) return false;
    root = prefab->root;
    return true;
}

// A refused count is not added, so a smaller one may still fit later: at 99990 objects, 20 more
// are refused but 5 are then accepted. The error is reported once per reader.
bool SceneDocumentReader::CountObjects(std::size_t count, const ContentLocation& where)
{
    if (objectCount_ + count <= kMaxObjects) {
        objectCount_ += count;
        return true;
    }
    if (!tooManyReported_) report_.ErrorAt(where, "more than " + std::to_string(kMaxObjects) + " objects");
    tooManyReported_ = true;
    return false;
}

bool SceneDocumentReader::CountBytes(std::size_t bytes, const ContentLocation& where)
{
    // Testing bytes alone first keeps the sum from wrapping round for a huge value.
    if (bytes <= kMaxExpandedBytes && byteCount_ + bytes <= kMaxExpandedBytes) {
        byteCount_ += bytes;
        return true;
    }
    if (!tooLargeReported_)
        report_.ErrorAt(where, "expands the content past " + MiB(kMaxExpandedBytes) +
                                   " (objects, components and field values, each prefab instance counted in full), "
                                   "the limit of one scene or prefab");
    tooLargeReported_ = true;
    // Puts the total past the limit for good, so every later call fails, even for zero bytes, and
    // the rest of the build stops growing.
    byteCount_ = kMaxExpandedBytes + 1;
    return false;
}

// Leaves id empty on any fault, which callers take to mean that the object has no id. Uniqueness
// holds within one file only, since doc.ids belongs to the Document of the file being read.
void SceneDocumentReader::ReadId(const nlohmann::json& value, const std::string& path, Document& doc, std::string& id)
{
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        Error(doc.file, path, "\"id\" must be a non-empty text, got " + DescribeJson(value));
        return;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // '/' and '#' are kept for the ids of objects inside prefab instances.
    if (text.find_first_of("/#") != std::string::npos) {
        Error(doc.file, path, "id '" + text + "' must not contain '/' or '#'");
        return;
    }
    // emplace keeps the first entry, so on a repeat it->second is still the path of the object
    // that took the id first.
    auto [it, added] = doc.ids.emplace(text, path);
    if (!added) {
        Error(doc.file, path, "duplicate id '" + text + "' (also on " + it->second + ")");
        return;
    }
    id = text;
}

void SceneDocumentReader::ReadLayer(const nlohmann::json& value, int& out)
{
    std::string name;
    ReadString(value, name, context_);
    // A value that is not text stops here, so no layer is looked up for it and out keeps its
    // value.
    if (!value.is_string()) return;
    const int layer = LayerMask::NameToLayer(name);
    if (layer < 0) {
        context_.Error("unknown layer '" + name + "' (layers: Default, TransparentFX, UI, ParallaxBackground)");
        return;
    }
    out = layer;
}

// Returns true whenever the key is one of the shared ones, even if its value was faulty, so the
// caller does not also report it as unknown. The caller must have set the report's location to the
// object being read.
bool SceneDocumentReader::ReadSharedKey(const std::string& key, const nlohmann::json& value, ObjectNode& out)
{
    // Other keys are turned away before a field scope is opened. This test also lets the last
    // branch below take "scale" without naming it.
    if (key != "name" && key != "tag" && key != "layer" && key != "active" && !IsTransformKey(key)) return false;
    auto scope = context_.Field(key);
    if (key == "name") ReadString(value, out.name, context_);
    else if (key == "tag") ReadString(value, out.tag, context_);
    else if (key == "layer") ReadLayer(value, out.layer);
    else if (key == "active") ReadBool(value, out.active, context_);
    else if (key == "position") ReadVector3(value, out.position, context_);
    else if (key == "rotation") ReadVector3(value, out.rotation, context_);
    else ReadVector3(value, out.scale, context_);
    return true;
}

// Returns false when the entry must be dropped, and the caller then leaves it out along with
// everything below it. A missing or faulty name is reported but does not drop the object, so
// faults in its components and children are still found.
bool SceneDocumentReader::ReadObject(const nlohmann::json& entry, const std::string& parentPath, std::size_t index,
                                     Document& doc, ObjectNode& out, int depth)
{
    // An entry is placed by its index until its name is known; only faults need that text.
    auto placeholder = [&] { return JoinPath(parentPath, "[" + std::to_string(index) + "]"); };
    if (!entry.is_object()) {
        Error(doc.file, placeholder(), "expected an object entry, got " + DescribeJson(entry));
        return false;
    }
    if (depth > kMaxObjectDepth) {
        Error(doc.file, placeholder(), "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return false;
    }
    // Checked after the depth limit, so instances obey it too. From here ReadInstance does the
    // counting and key checks for the entry.
    if (entry.contains("prefab")) return ReadInstance(entry, parentPath, doc, out, depth);

    std::string path;
    if (auto it = entry.find("name"); it == entry.end()) {
        path = placeholder();
        Error(doc.file, path, "missing \"name\"");
    } else if (!it->is_string()) {
        path = placeholder();
        Error(doc.file, path, "\"name\" must be a text, got " + DescribeJson(*it));
    } else {
        out.name = it->get<std::string>();
        path = JoinPath(parentPath, out.name);
    }
    // Counted before the children are read, so once the limit is reached a refused object's
    // subtree is not walked at all.
    if (!CountObjects(1, {doc.file, path, "", ""})) return false;
    out.origin = {doc.file, path, ""};
    // The id before the children, so a repeated id is reported on its later use in the file.
    if (auto it = entry.find("id"); it != entry.end()) {
        // The loop below walks keys in sorted order, where "children" comes before "id"; leaving
        // the id to that loop would register the children's ids first.
        std::string id;
        ReadId(*it, path, doc, id);
        if (!id.empty()) out.ids.push_back(id);
    }
    // ReadSharedKey reports through the context, which uses this location.
    context_.report().where = {doc.file, path, "", ""};
    for (const auto& [key, value] : entry.items()) {
        if (key == "name" || key == "id") continue;
        if (ReadSharedKey(key, value, out)) {
        } else if (key == "components") {
            ReadComponents(value, path, doc, out.components);
        } else if (key == "children") {
            ReadChildren(value, path, doc, out.children, depth);
            // The children moved the location on; the keys after them are this object's again.
            context_.report().where = {doc.file, path, "", ""};
        } else {
            Error(doc.file, path, "unknown key '" + key + "' (keys: " + kObjectKeys + ")");
        }
    }
    // The children have counted themselves; the object's own part (at most one file's worth) now.
    return CountBytes(OwnBytes(out), {doc.file, path, "", ""});
}

// A refused child is left out and its siblings are still read. The index passed on is the position
// in the written list, so it stays right after earlier entries were dropped.
void SceneDocumentReader::ReadChildren(const nlohmann::json& list, const std::string& path, Document& doc,
                                       std::vector<ObjectNode>& out, int depth)
{
    if (!list.is_array()) {
        Error(doc.file, path, "\"children\" must be a list, got " + DescribeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        ObjectNode child;
        if (ReadObject(list[i], path, i, doc, child, depth + 1)) out.push_back(std::move(child));
    }
}

// Appends to out without clearing it; ReadInstance relies on this to add components after those of
// the prefab. An entry without a usable type is dropped, while one with other faults is kept with
// the parts that could be read.
void SceneDocumentReader::ReadComponents(const nlohmann::json& list, const std::string& path, Document& doc,
                                         std::vector<ComponentNode>& out)
{
    if (!list.is_array()) {
        Error(doc.file, path, "\"components\" must be a list, got " + DescribeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        auto label = [i] { return "component " + std::to_string(i); };
        if (!entry.is_object()) {
            report_.ErrorAt({doc.file, path, label(), ""}, "expected an object entry, got " + DescribeJson(entry));
            continue;
        }
        ComponentNode node;
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
            report_.ErrorAt({doc.file, path, label(), ""}, "missing \"type\" (the component type name)");
            continue;
        }
        node.type = type->get<std::string>();
        node.origin = {doc.file, path, ""};
        auto at = [&] { return ContentLocation{doc.file, path, node.type, ""}; };
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) report_.ErrorAt({doc.file, path, node.type, "enabled"}, "expected true or false, got " + DescribeJson(value));
                else node.enabled = value.get<bool>();
            } else if (key == "fields") {
                if (!value.is_object()) {
                    report_.ErrorAt(at(), "\"fields\" must be an object of field values, got " + DescribeJson(value));
                    continue;
                }
                // The value is copied as JSON without being checked. Each field starts with its
                // component's origin, which an override may later replace.
                for (const auto& [name, fieldValue] : value.items()) node.fields.push_back({name, fieldValue, node.origin});
            } else {
                report_.ErrorAt(at(), "unknown key '" + key + "' (keys: type, enabled, fields)");
            }
        }
        out.push_back(std::move(node));
    }
}

// Returns a tree owned by the cache, or null after a fault. Reading a file can lead back here
// through ReadInstance, so expanding_ holds the chain of files that are open at the moment.
const SceneDocumentReader::CachedPrefab* SceneDocumentReader::Prefab(const std::string& file, const ContentLocation& askedFrom)
{
    // Must come before the cache lookup: a file still being read is not in the cache yet. With a
    // and b open and a asked for again, the message reads "a -> b -> a".
    if (std::find(expanding_.begin(), expanding_.end(), file) != expanding_.end()) {
        std::string chain;
        for (const auto& f : expanding_) chain += f + " -> ";
        report_.ErrorAt(askedFrom, "prefab cycle: " + chain + file);
        return nullptr;
    }
    // Failed files are cached too, so a later instance of one gets null without the file being
    // parsed or its faults reported again.
    if (auto it = prefabs_.find(file); it != prefabs_.end()) return it->second.ok ? &it->second : nullptr;
    // With eight files open a ninth is refused. Nothing is cached in that case, so the same file
    // can still be read later from a shallower place.
    if (static_cast<int>(expanding_.size()) >= kMaxPrefabNesting) {
        report_.ErrorAt(askedFrom, "prefabs nested deeper than " + std::to_string(kMaxPrefabNesting) + " levels");
        return nullptr;
    }
    CachedPrefab cached;
    nlohmann::json entry;
    if (ParseFile(file, entry, askedFrom)) {
        expanding_.push_back(file);
        // A fresh Document gives the prefab its own set of ids and its own numbering of unnamed
        // instances, apart from the file that asked for it.
        Document doc{file, {}, 0};
        if (!entry.is_object()) Error(file, "", "a prefab file holds one object entry, got " + DescribeJson(entry));
        else cached.ok = ReadObject(entry, "", 0, doc, cached.root, 0);
        expanding_.pop_back();
        // Kept with the tree so each instance can be charged for its full size without walking the
        // tree again.
        cached.objectCount = cached.ok ? CountNodes(cached.root) : 0;
        cached.byteCount = cached.ok ? CountNodeBytes(cached.root) : 0;
    }
    // Elements of a std::map do not move when others are added, so the returned pointer stays
    // valid while the reader lives.
    auto [it, added] = prefabs_.emplace(file, std::move(cached));
    return it->second.ok ? &it->second : nullptr;
}

// Order matters here: the copy is charged, made and qualified, then the instance's own keys are
// applied, then overrides, then added components and children. The caller must have checked that
// "prefab" exists, since the const lookup requires the key.
bool SceneDocumentReader::ReadInstance(const nlohmann::json& entry, const std::string& parentPath, Document& doc,
                                       ObjectNode& out, int depth)
{
    const nlohmann::json& prefabValue = entry["prefab"];
    // Until the prefab is read its root's name is unknown; the file's name stands in for it.
    std::string path = JoinPath(parentPath, entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>()
                                            : prefabValue.is_string() ? std::filesystem::path(prefabValue.get<std::string>()).stem().string()
                                                                      : std::string("[prefab]"));
    if (!prefabValue.is_string()) {
        Error(doc.file, path, "\"prefab\" must be the path of a prefab file, got " + DescribeJson(prefabValue));
        return false;
    }
    const std::string prefabFile = prefabValue.get<std::string>();
    if (std::string problem = CheckContentPath(prefabFile); !problem.empty()) {
        Error(doc.file, path, "prefab " + problem);
        return false;
    }
    const CachedPrefab* prefab = Prefab(prefabFile, {doc.file, path, "", ""});
    if (!prefab) return false;
    if (!entry.contains("name")) path = JoinPath(parentPath, prefab->root.name);
    // Both limits are checked before the copy is made, so an instance that would not fit never
    // takes the memory.
    if (!CountObjects(prefab->objectCount, {doc.file, path, "", ""})) return false;
    if (!CountBytes(prefab->byteCount, {doc.file, path, "", ""})) return false;

    std::string id;
    if (auto it = entry.find("id"); it != entry.end()) ReadId(*it, path, doc, id);
    out = prefab->root;
    // Runs before anything written in this file is added, because those parts use this file's ids
    // and must not get the prefix. Without a usable id the instance gets a numbered one, "#1/",
    // then "#2/", which cannot clash with written ids because ReadId refuses '#'.
    Qualify(out, id.empty() ? "#" + std::to_string(++doc.anonymous) + "/" : id + "/");
    // Added after qualifying, so the instance's id stays as written. An instance "door" of a
    // prefab whose root has the id "frame" ends up with "door" and "door/frame".
    if (!id.empty()) out.ids.insert(out.ids.begin(), id);

    context_.report().where = {doc.file, path, "", ""};
    // Only remembered during the key loop, because sorted keys would bring "children" and
    // "components" before "overrides". Override paths and component indexes must be matched
    // against the prefab's content alone.
    const nlohmann::json* overrides = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;
    for (const auto& [key, value] : entry.items()) {
        if (key == "prefab" || key == "id") continue;
        if (ReadSharedKey(key, value, out)) {
        } else if (key == "overrides") {
            overrides = &value;
        } else if (key == "components") {
            components = &value;
        } else if (key == "children") {
            children = &value;
        } else {
            Error(doc.file, path, "unknown key '" + key + "' (keys: " + kInstanceKeys + ")");
        }
    }
    // Overrides replace values of the copy or add to it: counted as written.
    if (overrides && !CountBytes(CountJsonBytes(*overrides), {doc.file, path, "", ""})) return false;
    if (overrides) {
        if (!overrides->is_array()) {
            Error(doc.file, path, "\"overrides\" must be a list, got " + DescribeJson(*overrides));
        } else {
            // Paths name objects as the prefab has them: find every target before any rename.
            std::vector<std::pair<ObjectNode*, const nlohmann::json*>> targets;
            for (std::size_t i = 0; i < overrides->size(); ++i) {
                const nlohmann::json& o = (*overrides)[i];
                if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                    Error(doc.file, path, "override " + std::to_string(i) + " needs a \"path\" below the prefab root (\"\" for the root)");
                    continue;
                }
                const std::string target = o["path"].get<std::string>();
                ObjectNode* node = FindByPath(out, target);
                if (!node) {
                    Error(doc.file, path, "override path '" + target + "' is not in prefab " + prefabFile);
                    continue;
                }
                targets.emplace_back(node, &o);
            }
            // Applied in list order, so when two overrides set the same value the later one wins.
            // The pointers stay valid because ApplyOverride does not add or remove objects.
            for (auto& [node, o] : targets) {
                const std::string target = (*o)["path"].get<std::string>();
                ApplyOverride(*o, *node, target.empty() ? path : path + "/" + target, doc);
            }
        }
    }
    if (components) {
        // Marks where the added components begin, so only they are charged; the prefab's own were
        // paid for with its byte count.
        const std::size_t before = out.components.size();
        ReadComponents(*components, path, doc, out.components);
        std::size_t added = 0;
        for (std::size_t i = before; i < out.components.size(); ++i) added += ComponentBytes(out.components[i]);
        if (!CountBytes(added, {doc.file, path, "", ""})) return false;
    }
    // Last, because growing out.children can move the nodes that the override targets pointed to.
    // The children charge themselves in ReadObject.
    if (children) ReadChildren(*children, path, doc, out.children, depth);
    return true;
}

// Applies shared keys at once but holds back "fields" and "enabled" until the loop ends. Both need
// the component and its index, and in sorted order "index" comes after them.
void SceneDocumentReader::ApplyOverride(const nlohmann::json& entry, ObjectNode& target, const std::string& targetPath,
                                        Document& doc)
{
    context_.report().where = {doc.file, targetPath, "", ""};
    const nlohmann::json* fields = nullptr;
    const nlohmann::json* enabled = nullptr;
    std::string component;
    long long index = 0;
    for (const auto& [key, value] : entry.items()) {
        if (key == "path") continue;
        if (ReadSharedKey(key, value, target)) {
        } else if (key == "component") {
            auto scope = context_.Field("component");
            ReadString(value, component, context_);
        } else if (key == "index") {
            auto scope = context_.Field("index");
            ReadInteger(value, 0, 1000000, index, context_);
        } else if (key == "fields") {
            fields = &value;
        } else if (key == "enabled") {
            enabled = &value;
        } else {
            Error(doc.file, targetPath, "unknown key '" + key + "' in an override (keys: " + kOverrideKeys + ")");
        }
    }
    // An override of shared keys alone is finished here and needs no component.
    if (!fields && !enabled) return;
    if (component.empty()) {
        Error(doc.file, targetPath, "an override of \"fields\" or \"enabled\" needs a \"component\"");
        return;
    }
    ComponentNode* node = nullptr;
    long long seen = 0;
    // The index counts only components of the named type, as seen grows only when the type
    // matches. With Sprite, Collider, Sprite and index 1, the first Sprite raises seen to 1,
    // Collider is passed over and the second Sprite is chosen.
    for (auto& c : target.components)
        if (c.type == component && seen++ == index) {
            node = &c;
            break;
        }
    if (!node) {
        Error(doc.file, targetPath, "no " + component + " component " + (index ? "at index " + std::to_string(index) + " " : "") +
                                        "to override");
        return;
    }
    const ContentLocation at{doc.file, targetPath, component, ""};
    if (enabled) {
        if (!enabled->is_boolean()) report_.ErrorAt({doc.file, targetPath, component, "enabled"}, "expected true or false, got " + DescribeJson(*enabled));
        else node->enabled = enabled->get<bool>();
    }
    if (fields) {
        if (!fields->is_object()) {
            report_.ErrorAt(at, "\"fields\" must be an object of field values, got " + DescribeJson(*fields));
            return;
        }
        // Override values are read where they were written: this file's ids, this file's location.
        const NodeOrigin origin{doc.file, targetPath, ""};
        for (auto item = fields->begin(); item != fields->end(); ++item) {
            const std::string& name = item.key();
            auto it = std::find_if(node->fields.begin(), node->fields.end(), [&](const FieldNode& f) { return f.name == name; });
            // The whole value is replaced, not merged, and its origin changes with it. A field the
            // prefab did not write is appended instead.
            if (it != node->fields.end()) *it = {name, item.value(), origin};
            else node->fields.push_back({name, item.value(), origin});
        }
    }
}
