/*
 * Turns a named operation and its arguments into a stored call, and makes that call later. Bind
 * fills a Binding at once from code, while ReadBinding checks the JSON first and leaves the choice
 * of target, operation and arguments to a callback that runs when the reference is resolved. Both
 * look operations up in the same descriptions, from the component registry or from
 * GameObjectOperations, and both end with a target handle, a method pointer and two arguments.
 * Every form of Invoke then goes through Call, which passes these to the operation.
 */
#include "platform/content/Binding.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldTable.h"
#include "platform/content/ReadContext.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"

#include <typeindex>

namespace {

// Game objects are tested first because their operations come from GameObjectOperations and not
// from the registry. Any other target is looked up by its exact run-time class, so a subclass
// needs its own registration; without one the result is null.
const TypeDescription* OperationsOf(const Object& target)
{
    if (dynamic_cast<const GameObject*>(&target)) return &GameObjectOperations();
    const ComponentTypeInfo* info = ComponentRegistry::Find(std::type_index(typeid(target)));
    return info ? &info->description : nullptr;
}

// Enum shares the int alternative with Int, and Object shares the handle alternative with
// Component. A fit therefore says nothing about whether an enum value is in range or which class a
// handle points to.
bool ArgFits(BindingArgKind kind, const BindingArg& arg)
{
    switch (kind) {
    case BindingArgKind::None: return std::holds_alternative<std::monostate>(arg);
    case BindingArgKind::Int:
    case BindingArgKind::Enum: return std::holds_alternative<int>(arg);
    case BindingArgKind::Float: return std::holds_alternative<float>(arg);
    case BindingArgKind::Bool: return std::holds_alternative<bool>(arg);
    case BindingArgKind::String: return std::holds_alternative<std::string>(arg);
    case BindingArgKind::Object:
    case BindingArgKind::Component: return std::holds_alternative<Handle<Object>>(arg);
    }
    return false;
}

// The run-time value in the form the operation takes; false when it cannot be given.
bool Convert(const BindingArg& value, BindingArgKind kind, BindingArg& out)
{
    // An exact fit is taken first, so only mismatched values reach the two number conversions
    // below.
    if (ArgFits(kind, value)) {
        out = value;
        return true;
    }
    if (kind == BindingArgKind::Float && std::holds_alternative<int>(value)) {
        out = static_cast<float>(std::get<int>(value));
        return true;
    }
    // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2. An Enum argument is not
    // converted from a float.
    if (kind == BindingArgKind::Int && std::holds_alternative<float>(value)) {
        out = static_cast<int>(std::get<float>(value));
        return true;
    }
    return false;
}

// Returns the same alternative that ArgFits accepts for the kind, so an argument nobody gave still
// has the type the operation expects. None yields the empty alternative.
BindingArg DefaultArg(BindingArgKind kind)
{
    switch (kind) {
    case BindingArgKind::Int:
    case BindingArgKind::Enum: return 0;
    case BindingArgKind::Float: return 0.0f;
    case BindingArgKind::Bool: return false;
    case BindingArgKind::String: return std::string();
    case BindingArgKind::Object:
    case BindingArgKind::Component: return Handle<Object>();
    case BindingArgKind::None: break;
    }
    return {};
}

// How an authored binding gave its arguments.
enum class ArgForm { None, Single, List };

std::string ArgumentCount(int count)
{
    return count == 0 ? "no argument" : count == 1 ? "one argument" : std::to_string(count) + " arguments";
}

std::string WhereOf(const Object* target)
{
    if (auto* go = dynamic_cast<const GameObject*>(target)) return go->Path();
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject() ? c->gameObject()->Path() : std::string("?");
    return "?";
}

} // namespace

const TypeDescription& GameObjectOperations()
{
    // Built on the first call and kept for the whole run, because bindings store pointers to the
    // methods inside it.
    static const TypeDescription operations = [] {
        FieldTable<GameObject> t;
        t.Method("SetActive", &GameObject::SetActive);
        return t.Erase("GameObject");
    }();
    return operations;
}

bool Binding::Bind(Object* target, std::string_view method, BindingArg arg, BindingArg arg2)
{
    *this = Binding();
    const TypeDescription* ops = target ? OperationsOf(*target) : nullptr;
    const MethodDescription* m = ops ? ops->FindMethod(method) : nullptr;
    if (!m) return false;
    // The empty alternative means "not given", so passing 0 or false explicitly still counts as an
    // authored argument.
    const bool given = !std::holds_alternative<std::monostate>(arg);
    const bool given2 = !std::holds_alternative<std::monostate>(arg2);
    // Arguments from code must fit exactly: an int 3 for a Float operation is refused here,
    // although Call would convert the same value at run time.
    if ((given && !ArgFits(m->argKind, arg)) || (given2 && !ArgFits(m->arg2Kind, arg2))) return false;
    // Members are set only after every check has passed, so a refused call leaves the binding
    // empty from the reset above.
    target_ = target;
    method_ = m;
    arg_ = given ? std::move(arg) : DefaultArg(m->argKind);
    arg2_ = given2 ? std::move(arg2) : DefaultArg(m->arg2Kind);
    // One given argument marks the whole call as authored. If only the second was given, the first
    // keeps its default and a run-time value will not replace it.
    authoredArg_ = given || given2;
    return true;
}

void Binding::Invoke() const { Call(BindingArg()); }

void Binding::Call(const BindingArg& runtime) const
{
    if (!method_) return;
    Object* target = target_.Get();
    // A target destroyed since the binding was made is skipped without a word, like a dead listener.
    if (!target) return;
    BindingArg converted;
    const BindingArg* arg = &arg_;
    // For a Float operation with nothing authored, Invoke(3) passes 3.0f. A string does not
    // convert, so the default 0.0f is passed instead, as it is for the plain Invoke, whose empty
    // value fits no argument.
    if (!authoredArg_ && method_->argKind != BindingArgKind::None && Convert(runtime, method_->argKind, converted))
        arg = &converted;
    try {
        method_->invoke(*target, *arg, arg2_);
    } catch (const std::exception& e) {
        Debug::LogError("Exception in binding " + Describe() + " on " + WhereOf(target) + ": " + e.what());
    } catch (...) {
        Debug::LogError("Exception in binding " + Describe() + " on " + WhereOf(target) + ": unknown exception");
    }
}

std::string Binding::Describe() const { return method_ ? method_->owner + "." + method_->name : std::string(); }

void InvokeAll(const std::vector<Binding>& bindings)
{
    // A binding may unload the scene that holds the list; walk a copy.
    const std::vector<Binding> snapshot = bindings;
    // Each handle is looked up only when its turn comes, so a target destroyed by an earlier
    // binding in the list is skipped.
    for (const Binding& b : snapshot) b.Invoke();
}

void ReadBinding(const nlohmann::json& value, Binding& out, ReadContext& context)
{
    // Emptied before any check, so the early returns below leave an empty binding and not the
    // previous one.
    out = Binding();
    if (value.is_null()) return;
    if (!value.is_object()) {
        context.Error("expected a binding {\"target\": {\"ref\": \"id\"}, \"method\": \"Name\"}, got " + DescribeJson(value));
        return;
    }
    ObjectRef ref;
    bool haveTarget = false;
    std::string method;
    const nlohmann::json* arg = nullptr;
    const nlohmann::json* args = nullptr;
    for (const auto& [key, item] : value.items()) {
        auto scope = context.Field(key);
        if (key == "target") {
            bool isNull = false;
            if (!context.ReadRef(item, ref, isNull)) return;
            if (isNull) {
                context.Error("a binding needs a target");
                return;
            }
            haveTarget = true;
        } else if (key == "method") {
            if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
                context.Error("expected the name of a bindable operation, got " + DescribeJson(item));
                return;
            }
            method = item.get<std::string>();
        } else if (key == "arg") {
            // Only remembered here: keys may come in any order, and the type to read the value as
            // is known only once the operation is found.
            arg = &item;
        } else if (key == "args") {
            if (!item.is_array()) {
                context.Error("expected a list of arguments [a, b], got " + DescribeJson(item));
                return;
            }
            args = &item;
        } else {
            context.Error("unknown key in a binding (keys: target, method, arg, args)");
            return;
        }
    }
    if (!haveTarget || method.empty()) {
        context.Error(!haveTarget ? "a binding needs a \"target\"" : "a binding needs a \"method\"");
        return;
    }
    if (arg && args) {
        context.Error("a binding gives its argument as \"arg\" or its arguments as \"args\", not both");
        return;
    }
    // The callback writes through this pointer and also uses context by reference, so both must
    // stay alive, and out must not move, until the reference has been resolved.
    Binding* slot = &out;
    // Copied: the resolution below must not rely on the document outliving this call.
    nlohmann::json argValue = arg ? *arg : args ? *args : nlohmann::json();
    // Kept apart from argValue because an authored "arg": null and a missing argument both give a
    // null JSON value.
    const ArgForm form = arg ? ArgForm::Single : args ? ArgForm::List : ArgForm::None;
    // The callback returns the text of a problem, or an empty string when there is none to return.
    context.DeferReference(ref, [slot, method, argValue, form, &context](GameObject& target, const ObjectRef& r) -> std::string {
        Object* chosen = nullptr;
        const MethodDescription* m = nullptr;
        if (r.type == "GameObject") {
            chosen = &target;
            m = GameObjectOperations().FindMethod(method);
            if (!m) return "GameObject has no bindable operation '" + method + "' (operations: SetActive)";
        } else if (!r.type.empty()) {
            Component* found = nullptr;
            // The filter accepts every component, since a binding has no field type to narrow the
            // choice; whether the component offers the operation is checked afterwards.
            std::string problem = FindReferencedComponent(target, r, typeid(Component), [](Component*) { return true; }, found);
            if (!problem.empty()) return problem;
            const ComponentTypeInfo* info = ComponentRegistry::Find(std::type_index(typeid(*found)));
            m = info ? info->description.FindMethod(method) : nullptr;
            if (!m)
                return r.type + " has no bindable operation '" + method + "'" +
                       (info && !info->description.methods.empty() ? " (operations: " + JoinNames(info->description.MethodNames()) + ")" : "");
            chosen = found;
        } else {
            // Without a type in the reference, the first component in the object's order that
            // offers the operation wins. The game object's own operations come last, so a
            // component with a "SetActive" of its own is chosen before them.
            for (const auto& owned : target.components()) {
                Component* c = owned.get();
                const ComponentTypeInfo* info = ComponentRegistry::Find(std::type_index(typeid(*c)));
                if (info && (m = info->description.FindMethod(method))) {
                    chosen = c;
                    break;
                }
            }
            if (!m && (m = GameObjectOperations().FindMethod(method))) chosen = &target;
            if (!m) return "'" + r.id + "' (" + target.Path() + ") has no component with a bindable operation '" + method + "'";
        }
        slot->target_ = chosen;
        slot->method_ = m;
        // Defaults of the right types go in first; they stay when the content gives no arguments,
        // and authoredArg_ stays false so that a run-time value can still take the first place.
        slot->arg_ = DefaultArg(m->argKind);
        slot->arg2_ = DefaultArg(m->arg2Kind);
        slot->authoredArg_ = false;
        if (form == ArgForm::None) return {};
        const std::string op = m->owner + "." + m->name;
        const int count = m->ArgCount();
        if (form == ArgForm::Single) {
            auto scope = context.Field("arg");
            if (count == 0) return op + " takes no argument";
            if (count == 2) return op + " takes two arguments; give them as \"args\": [a, b]";
            m->readArg(argValue, context, slot->arg_);
        } else {
            auto scope = context.Field("args");
            // The length must match exactly: [1.5] is refused for an operation of two arguments,
            // while a list of one is accepted for an operation of one and [] for an operation of
            // none.
            if (argValue.size() != static_cast<std::size_t>(count))
                return op + " takes " + ArgumentCount(count) + ", got a list of " + std::to_string(argValue.size());
            // Readers and slots are paired by position, so count must not exceed the two entries
            // of these arrays.
            const MethodDescription::ArgReader* readers[] = {&m->readArg, &m->readArg2};
            BindingArg* slots[] = {&slot->arg_, &slot->arg2_};
            for (int i = 0; i < count; ++i) {
                auto item = context.Index(static_cast<std::size_t>(i));
                (*readers[i])(argValue[static_cast<std::size_t>(i)], context, *slots[i]);
            }
        }
        slot->authoredArg_ = true;
        return {};
    });
}
