#pragma once

// What a component type (or a record) tells the content loader about itself, with the concrete type
// erased: its authored fields (each with a reader from JSON), its bindable operations (each with an
// argument reader and an invoker) and its checks. Built once from a FieldTable when the type
// registers; lives in the component registry for the whole run, so pointers into it stay valid.

#include "platform/base/Handle.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

class ContentReport;
class Object;
class ReadContext;

// The argument a binding passes: nothing, a number, a flag, a text, or an object or component
// (enums travel as int).
using BindingArg = std::variant<std::monostate, int, float, bool, std::string, Handle<Object>>;

enum class BindingArgKind { None, Int, Float, Bool, String, Enum, Object, Component };

struct FieldDescription {
    std::string name;
    std::string kind; // "int", "list of Vector3", "reference to LevelSelect", for messages and tools
    std::function<void(Object& target, const nlohmann::json& value, ReadContext& context)> read;
};

// An operation takes no argument, one or two. The first argument's description is argKind,
// argLabel and readArg; the second's the arg2 fields (None while the operation takes fewer).
struct MethodDescription {
    using ArgReader = std::function<void(const nlohmann::json& value, ReadContext& context, BindingArg& out)>;

    std::string owner; // the type's name, for messages
    std::string name;
    BindingArgKind argKind = BindingArgKind::None;
    std::string argLabel; // "int", "PlayState", "GameObject", empty without argument
    // Reads the authored argument (references resolve later, into the same BindingArg).
    ArgReader readArg;
    BindingArgKind arg2Kind = BindingArgKind::None;
    std::string arg2Label;
    ArgReader readArg2;
    // Calls the operation; an argument it does not take is ignored.
    std::function<void(Object& target, const BindingArg& arg, const BindingArg& arg2)> invoke;

    // 0, 1 or 2.
    int ArgCount() const { return argKind == BindingArgKind::None ? 0 : arg2Kind == BindingArgKind::None ? 1 : 2; }
};

struct TypeDescription {
    std::vector<FieldDescription> fields;
    std::vector<MethodDescription> methods;
    std::vector<std::function<void(const Object& target, ContentReport& report)>> checks;

    // Null when there is no field or operation of that name.
    const FieldDescription* FindField(std::string_view name) const;
    const MethodDescription* FindMethod(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    std::vector<std::string> MethodNames() const;
};

// A type's name for messages: its registered component name, else the compiler's name without
// namespaces of the anonymous kind.
std::string ReadableTypeName(const std::type_info& type);

// "a, b, c" (at most a dozen names, then "...").
std::string JoinNames(const std::vector<std::string>& names);
