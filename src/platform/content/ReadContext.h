#pragma once

// The state of one content build (a scene file, a prefab instantiation) that field readers share:
// where the value being read was written, the errors found so far, and the work that has to wait
// until every object exists (references, then checks). Made by the scene loader, handed down to
// every field reader, and gone when the build ends.

#include "platform/content/ContentReport.h"

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class Component;
class GameObject;

// An authored reference {"ref": "id", "type": "Name", "index": 1}.
struct ObjectRef {
    std::string id;   // as written
    std::string type; // a registered component type name, or empty
    int index = 0;    // which of the matching components
};

class ReadContext {
public:
    ReadContext(ContentReport& report, std::string contentRoot);

    ContentReport& report() { return report_; }
    const std::string& contentRoot() const { return contentRoot_; }

    // Reports a problem with the value being read, at the current location and field path.
    void Error(std::string_view what);

    // Extends the field path while it lives: Field("scenes") then Index(2) reads "scenes[2]".
    class PathScope {
    public:
        PathScope(ContentReport& report, std::size_t restore) : report_(&report), restore_(restore) {}
        PathScope(PathScope&& o) noexcept : report_(o.report_), restore_(o.restore_) { o.report_ = nullptr; }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;
        PathScope& operator=(PathScope&&) = delete;
        ~PathScope()
        {
            if (report_) report_->where.fieldPath.resize(restore_);
        }

    private:
        ContentReport* report_;
        std::size_t restore_;
    };
    [[nodiscard]] PathScope Field(std::string_view name);
    [[nodiscard]] PathScope Index(std::size_t index);

    // Ids written in the file being read are qualified with this prefix (prefab instances).
    std::string idPrefix;

    // Reads {"ref": ...} or null. False (with an error) for anything else; isNull tells null apart.
    bool ReadRef(const nlohmann::json& value, ObjectRef& ref, bool& isNull);

    // Queues a reference until every object exists. bind gets the referred object and returns a
    // problem as text (empty when it took the reference); it runs at the location captured now.
    using Binder = std::function<std::string(GameObject& target, const ObjectRef& ref)>;
    void DeferReference(ObjectRef ref, Binder bind);
    // Queues a check (a Validate) to run after the references, at the location captured now.
    void DeferCheck(std::function<void(ContentReport&)> check);

    // Loader side: resolves the queued references through find (qualified id -> object or null),
    // then runs the checks. Work queued while resolving (a binding's argument) runs too.
    void Finish(const std::function<GameObject*(const std::string& qualifiedId)>& find);

private:
    struct PendingRef {
        ContentLocation where;
        std::string prefix;
        ObjectRef ref;
        Binder bind;
    };
    struct PendingCheck {
        ContentLocation where;
        std::function<void(ContentReport&)> check;
    };

    ContentReport& report_;
    std::string contentRoot_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCheck> checks_;
};

// The index-th component on target that passes isWanted (and, when the reference names a type, is
// of that registered type). Returns the problem as text, empty on success.
std::string FindReferencedComponent(GameObject& target, const ObjectRef& ref, const std::type_info& wanted,
                                    const std::function<bool(Component*)>& isWanted, Component*& out);

// A short form of a JSON value for messages: "a string \"abc\"", "null", "[...]".
std::string DescribeJson(const nlohmann::json& value);
