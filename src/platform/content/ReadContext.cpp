/*
 * Tracks where in the content a value is being read and holds back work that needs the finished
 * objects. Readers extend one shared path inside the report, and each queued reference or check
 * takes a copy of that location. Once the objects exist, Finish replays the queues with those
 * locations put back, references first so that checks see them resolved. Problems become report
 * entries and the rest of the queue still runs.
 */
#include "platform/content/ReadContext.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/TypeDescription.h"
#include "platform/scene/GameObject.h"

#include <typeindex>

ReadContext::ReadContext(ContentReport& report, std::string contentRoot)
    : report_(report), contentRoot_(std::move(contentRoot))
{
}

void ReadContext::Error(std::string_view what) { report_.Error("", what); }

ReadContext::PathScope ReadContext::Field(std::string_view name)
{
    // The scope remembers the old length and cuts the path back to it, so scopes must end in
    // reverse order of creation. With "scenes" as the path, Index(2) keeps 6 and makes
    // "scenes[2]".
    std::string& path = report_.where.fieldPath;
    const std::size_t restore = path.size();
    if (!path.empty()) path += '.';
    path += name;
    return PathScope(report_, restore);
}

ReadContext::PathScope ReadContext::Index(std::size_t index)
{
    std::string& path = report_.where.fieldPath;
    const std::size_t restore = path.size();
    path += "[" + std::to_string(index) + "]";
    return PathScope(report_, restore);
}

bool ReadContext::ReadRef(const nlohmann::json& value, ObjectRef& ref, bool& isNull)
{
    isNull = value.is_null();
    // Null counts as a successful read and leaves ref untouched, so callers must look at isNull
    // before queuing it.
    if (isNull) return true;
    if (!value.is_object() || !value.contains("ref")) {
        Error("expected a reference {\"ref\": \"id\"} or null, got " + DescribeJson(value));
        return false;
    }
    // A bad key doesn't end the loop, so one pass reports every problem in the reference.
    bool ok = true;
    for (const auto& [key, item] : value.items()) {
        if (key == "ref") {
            if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
                Error("\"ref\" must be a non-empty id, got " + DescribeJson(item));
                ok = false;
            } else {
                ref.id = item.get<std::string>();
            }
        } else if (key == "type") {
            if (!item.is_string()) {
                Error("\"type\" of a reference must be a component type name, got " + DescribeJson(item));
                ok = false;
            } else {
                ref.type = item.get<std::string>();
            }
        } else if (key == "index") {
            // The bounds are tested as long long, before the cast, so a huge number can't wrap
            // into a valid int.
            if (!item.is_number_integer() || item.get<long long>() < 0 || item.get<long long>() > 1000000) {
                Error("\"index\" of a reference must be a whole number from 0, got " + DescribeJson(item));
                ok = false;
            } else {
                ref.index = static_cast<int>(item.get<long long>());
            }
        } else {
            Error("unknown key '" + key + "' in a reference (keys: ref, type, index)");
            ok = false;
        }
    }
    return ok;
}

void ReadContext::DeferReference(ObjectRef ref, Binder bind)
{
    // The location and prefix are copied because both may have changed by the time the reference
    // is resolved.
    refs_.push_back({report_.where, idPrefix, std::move(ref), std::move(bind)});
}

void ReadContext::DeferCheck(std::function<void(ContentReport&)> check)
{
    checks_.push_back({report_.where, std::move(check)});
}

void ReadContext::Finish(const std::function<GameObject*(const std::string&)>& find)
{
    const ContentLocation saved = report_.where;
    const std::string savedPrefix = idPrefix;
    // By index: binding arguments queue more references while the first ones resolve.
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        // Moved out of the vector first, since bind may queue another reference and the growth
        // would invalidate anything still pointing into it.
        PendingRef pending = std::move(refs_[i]);
        report_.where = pending.where;
        idPrefix = pending.prefix;
        // Lookup uses the prefixed id, while the error below quotes the id as the author wrote it.
        GameObject* target = find(pending.prefix + pending.ref.id);
        if (!target) {
            Error("reference to unknown id '" + pending.ref.id + "'");
            continue;
        }
        std::string problem;
        // An exception from one binder becomes an error at its own location, and later references
        // are still resolved.
        try {
            problem = pending.bind(*target, pending.ref);
        } catch (const std::exception& e) {
            problem = std::string("reference could not be taken: ") + e.what();
        }
        if (!problem.empty()) Error(problem);
    }
    refs_.clear();
    // Also walked by index, so a check queued by a running check gets its turn.
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        PendingCheck pending = std::move(checks_[i]);
        report_.where = pending.where;
        try {
            pending.check(report_);
        } catch (const std::exception& e) {
            Error(std::string("check failed: ") + e.what());
        } catch (...) {
            Error("check failed");
        }
    }
    checks_.clear();
    report_.where = saved;
    idPrefix = savedPrefix;
}

std::string FindReferencedComponent(GameObject& target, const ObjectRef& ref, const std::type_info& wanted,
                                    const std::function<bool(Component*)>& isWanted, Component*& out)
{
    const std::string wantedName = ReadableTypeName(wanted);
    const ComponentTypeInfo* named = nullptr;
    if (!ref.type.empty()) {
        named = ComponentRegistry::Find(ref.type);
        if (!named) return "reference names unknown component type '" + ref.type + "'";
    }
    int seen = 0;
    for (const auto& owned : target.components()) {
        Component* c = owned.get();
        // A named type must match exactly; a component of a class derived from it is passed over.
        if (named && std::type_index(typeid(*c)) != named->type) continue;
        if (!isWanted(c)) {
            // With a type named, an unsuitable component is an authoring mistake and ends the
            // search. Without one, it is skipped and not counted.
            if (named) return "component type " + ref.type + " is not a " + wantedName;
            continue;
        }
        // The index counts matching components only, from 0. With index 1, the first match raises
        // seen to 1 and the second is returned. If the loop runs out, seen is the total for the
        // message below.
        if (seen++ == ref.index) {
            out = c;
            return {};
        }
    }
    const std::string what = named ? ref.type : wantedName;
    if (seen == 0) return "'" + ref.id + "' (" + target.Path() + ") has no " + what + " component";
    return "'" + ref.id + "' (" + target.Path() + ") has " + std::to_string(seen) + " " + what +
           " component(s), index " + std::to_string(ref.index) + " is out of range";
}

std::string DescribeJson(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::string: {
        std::string text = value.get<std::string>();
        // Long text is cut so that it can't swamp the message: 45 bytes become the first 40 and
        // "...".
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        return "the text \"" + text + "\"";
    }
    default: {
        std::string text = value.dump();
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        return text;
    }
    }
}
