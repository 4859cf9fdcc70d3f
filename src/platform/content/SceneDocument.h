#pragma once

// The first stage of loading content: scene and prefab files read into a tree of object
// descriptions, with every prefab instance expanded and its overrides applied, but no game object
// made yet. Structural faults (unknown keys, missing names, duplicate ids, missing or cyclic
// prefabs, malformed JSON) are found here; field values stay JSON until the scene loader reads them
// into the components. A reader lives for one build and caches each prefab file it expands.

#include "platform/content/ContentReport.h"
#include "platform/content/ReadContext.h"
#include "platform/math/Vector.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Where a piece of content was written, and the id prefix its references are read with.
struct NodeOrigin {
    std::string file;
    std::string path; // the object's path within that file
    std::string idPrefix;
};

struct FieldNode {
    std::string name;
    nlohmann::json value;
    NodeOrigin origin;
};

struct ComponentNode {
    std::string type;
    std::optional<bool> enabled;
    std::vector<FieldNode> fields;
    NodeOrigin origin;
};

struct ObjectNode {
    std::vector<std::string> ids; // qualified ids that name this object (an instance id and its root's own)
    NodeOrigin origin;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // the render layer, by its name in the file
    bool active = true;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::one();
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
};

class SceneDocumentReader {
public:
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;
    static constexpr int kMaxJsonDepth = 128;
    static constexpr int kMaxPrefabNesting = 8;
    static constexpr std::size_t kMaxObjects = 100000;
    // What one scene (or prefab) build may expand to in memory, counted as it is read: every
    // object, component and field value (texts, lists and records in full), each prefab instance
    // counted as the whole copy it makes. The sample levels use well under 1 MiB.
    static constexpr std::size_t kMaxExpandedBytes = 32u * 1024u * 1024u;

    SceneDocumentReader(std::string contentRoot, ContentReport& report);

    // Reads a scene file ("scenes/Level1.json") into its root objects. False when the file could not
    // be read at all; other faults are in the report and the roots hold what could be read.
    bool ReadScene(const std::string& file, std::vector<ObjectNode>& roots);
    // Reads a prefab file as a tree of its own (ids relative to the prefab). False when it could
    // not be read at all.
    bool ReadPrefab(const std::string& file, ObjectNode& root);
    // The bytes counted against kMaxExpandedBytes so far.
    std::size_t expandedBytes() const { return byteCount_; }

private:
    struct Document {
        std::string file;
        std::map<std::string, std::string> ids; // id -> path of the object that has it
        int anonymous = 0;
    };
    struct CachedPrefab {
        bool ok = false;
        ObjectNode root;
        std::size_t objectCount = 0;
        std::size_t byteCount = 0;
    };

    bool ParseFile(const std::string& file, nlohmann::json& out, const ContentLocation& askedFrom);
    bool ReadObject(const nlohmann::json& entry, const std::string& parentPath, std::size_t index, Document& doc,
                    ObjectNode& out, int depth);
    bool ReadInstance(const nlohmann::json& entry, const std::string& parentPath, Document& doc, ObjectNode& out,
                      int depth);
    // Reads a key that object entries, prefab instances and overrides share (name, tag, active,
    // position, rotation, scale); false for any other key.
    bool ReadSharedKey(const std::string& key, const nlohmann::json& value, ObjectNode& out);
    // A render layer by its name; an unknown name is an error and leaves the layer as it was.
    void ReadLayer(const nlohmann::json& value, int& out);
    void ReadId(const nlohmann::json& value, const std::string& path, Document& doc, std::string& id);
    void ReadComponents(const nlohmann::json& list, const std::string& path, Document& doc, std::vector<ComponentNode>& out);
    void ReadChildren(const nlohmann::json& list, const std::string& path, Document& doc, std::vector<ObjectNode>& out,
                      int depth);
    void ApplyOverride(const nlohmann::json& entry, ObjectNode& target, const std::string& targetPath, Document& doc);
    const CachedPrefab* Prefab(const std::string& file, const ContentLocation& askedFrom);
    bool CountObjects(std::size_t count, const ContentLocation& where);
    // Adds bytes to the build's expanded size; false (reported once) past kMaxExpandedBytes.
    bool CountBytes(std::size_t bytes, const ContentLocation& where);
    void Error(const std::string& file, const std::string& path, const std::string& what);

    std::string contentRoot_;
    ContentReport& report_;
    ReadContext context_;
    std::map<std::string, CachedPrefab> prefabs_;
    std::vector<std::string> expanding_; // prefab files being read, outermost first
    std::size_t objectCount_ = 0;
    bool tooManyReported_ = false;
    std::size_t byteCount_ = 0;
    bool tooLargeReported_ = false;
};

// Every object in a node tree, this one included.
std::size_t CountNodes(const ObjectNode& node);
// The memory a node tree takes, this object and everything below it included: what the byte
// budget of a build counts.
std::size_t CountNodeBytes(const ObjectNode& node);
// The memory one JSON value takes (its texts, elements and keys included).
std::size_t CountJsonBytes(const nlohmann::json& value);
