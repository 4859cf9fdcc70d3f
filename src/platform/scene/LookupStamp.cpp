/*
 * A stamp holds only while the runtime it was taken in is current and at the same version.
 */
#include "platform/scene/LookupStamp.h"

#include "platform/scene/SceneRuntime.h"

bool LookupStamp::Holds() const
{
    const SceneRuntime* runtime = SceneRuntime::Current();
    return runtime && runtime == runtime_ && version_ == runtime->structureVersion();
}

void LookupStamp::Take()
{
    runtime_ = SceneRuntime::Current();
    version_ = runtime_ ? runtime_->structureVersion() : 0;
}
