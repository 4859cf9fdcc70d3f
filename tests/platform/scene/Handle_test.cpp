#include <gtest/gtest.h>

#include "platform/scene/LifecycleRecorder.h"

#include <stdexcept>

// In debug builds the test main turns a failed HUSH_ASSERT into a failure plus a throw; this test
// expects the failure, so it swaps in a handler that only throws.
namespace {

struct DereferenceChecked {};

void ThrowOnly(const char*, int, const char*, const char*) { throw DereferenceChecked{}; }

} // namespace

TEST_F(EngineTest, HandleDereferenceNeedsALiveTargetWhileGetAndTheBoolTestStaySafe)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the dereference check is compiled into debug builds only";
#endif
    GameObject* target = GameObject::Create("Target");
    Handle<GameObject> handle(target);
    Handle<GameObject> empty;
    EXPECT_EQ(handle->name(), "Target");
    EXPECT_EQ(&*handle, target);

    DestroyImmediate(target);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(empty.Get(), nullptr);

    const AssertHandler previous = SetAssertHandler(&ThrowOnly);
    EXPECT_THROW(handle->name(), DereferenceChecked) << "a destroyed target";
    EXPECT_THROW(*handle, DereferenceChecked) << "a destroyed target";
    EXPECT_THROW(empty->name(), DereferenceChecked) << "an empty handle";
    SetAssertHandler(previous);
}
