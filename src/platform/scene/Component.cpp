/*
 * Connects a component to its game object and to the current runtime. Queries go to the object,
 * routine calls go to the runtime's scheduler with the component as owner, and switching the
 * enabled flag updates the type lists before OnEnable or OnDisable runs. The enableCalled_ flag is
 * shared with GameObject's activation walks, which keeps the two callbacks paired whichever side
 * causes the change.
 */
#include "platform/scene/Component.h"

#include "platform/log/Console.h"
#include "platform/scene/ComponentLists.h"
#include "platform/scene/ComponentNames.h"
#include "platform/scene/LifecycleCall.h"
#include "platform/scene/SceneRuntime.h"

Component::~Component()
{
    // The derived part is already gone here. Remove copes because it goes by listMask_ and not by
    // the dynamic_cast tests.
    if (listedIn_) listedIn_->Remove(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

std::string Component::TypeName() const { return ComponentNames::Of(typeid(*this)); }

std::string Component::RoutineOwnerName() const { return TypeName() + " on " + (gameObject_ ? gameObject_->Path() : std::string("?")); }

void Component::SetEnabledInternal(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Comes before the return below, as the lists follow the flag even when no callback is due.
    if (SceneRuntime* runtime = SceneRuntime::Current(); runtime && gameObject_ && gameObject_->live_) runtime->lists().Refresh(this);
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awakeCalled_) return;
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        enabledFrame_ = SceneRuntime::Current()->time().frameCount;
        GuardedCall("OnEnable", this, [&] { OnEnable(); });
        // OnEnable may have disabled the component again, which clears enableCalled_; no Start is
        // queued then.
        if (enableCalled_) SceneRuntime::Current()->QueueStart(this);
    } else if (!enabled && enableCalled_) {
        // Disabling a single component leaves its routines running.
        enableCalled_ = false;
        GuardedCall("OnDisable", this, [&] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine body)
{
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("Routine could not be started because the game object '" +
                          (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
        return {};
    }
    return SceneRuntime::Current()->routines().Start(this, std::move(body));
}

void Component::StopRoutine(RoutineHandle& handle)
{
    if (!handle) return;
    SceneRuntime::Current()->routines().Stop(handle.id());
}

void Component::StopAllRoutines() { SceneRuntime::Current()->routines().StopAllOf(this); }
