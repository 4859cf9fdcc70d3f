#pragma once

// An authored call of a component's bindable operation: a button's click, a timeline signal, an
// animation event. Written in content as
//   {"target": {"ref": "id", "type": "LevelSelect"}, "method": "LevelButtonClicked", "arg": 3}
// or, for an operation of two arguments, with "args": [1.5, 0.5] in place of "arg"; resolved when
// the scene loads: the target component, the registered operation and its arguments (their count
// and types) are all checked then. The binding holds a weak handle to its target, so invoking it
// after the target is gone does nothing. Plain value; a std::vector<Binding> field is a click list.

#include "platform/base/Handle.h"
#include "platform/content/TypeDescription.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class Object;
class ReadContext;

class Binding {
public:
    Binding() = default;

    // Binds from code to a registered operation of the target's type (or "SetActive" on a game
    // object). False (binding left empty) when the type has no such operation or an argument given
    // does not fit (or is one the operation does not take). An argument not given takes its default.
    bool Bind(Object* target, std::string_view method, BindingArg arg = {}, BindingArg arg2 = {});

    // Calls the operation with the authored argument. Does nothing when the binding is empty or the
    // target has been destroyed; anything the operation throws is logged and the caller goes on.
    void Invoke() const;
    // As Invoke, but when the operation takes an argument and none was authored the run-time value
    // is passed in place of the first (a slider's value); ints and floats convert to each other.
    void Invoke(int value) const { Call(BindingArg(value)); }
    void Invoke(float value) const { Call(BindingArg(value)); }
    void Invoke(bool value) const { Call(BindingArg(value)); }
    void Invoke(const std::string& value) const { Call(BindingArg(value)); }

    // Resolved to an operation (the target may still have been destroyed since).
    bool IsSet() const { return method_ != nullptr; }
    Object* target() const { return target_.Get(); }
    // "LevelSelect.LevelButtonClicked", empty when unset.
    std::string Describe() const;
    const BindingArg& arg() const { return arg_; }
    const BindingArg& arg2() const { return arg2_; }
    bool hasAuthoredArg() const { return authoredArg_; }

private:
    friend void ReadBinding(const nlohmann::json& value, Binding& out, ReadContext& context);
    void Call(const BindingArg& runtime) const;

    Handle<Object> target_;
    const MethodDescription* method_ = nullptr;
    BindingArg arg_;
    BindingArg arg2_;
    bool authoredArg_ = false;
};

// Invokes every binding of a list in order (a button's click list).
void InvokeAll(const std::vector<Binding>& bindings);

// The content reader for a binding (see the class comment); null reads as an empty binding.
void ReadBinding(const nlohmann::json& value, Binding& out, ReadContext& context);

// The operations a game object offers to bindings ("SetActive(bool)"), as if it were a component
// type named "GameObject".
const TypeDescription& GameObjectOperations();
