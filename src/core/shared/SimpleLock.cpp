/*
 * Reports locked from its object's own switch; without an object it counts as unlocked.
 */
#include "core/shared/SimpleLock.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(SimpleLock);

bool SimpleLock::IsLocked() { return gameObject() && gameObject()->activeSelf(); }

void SimpleLock::Describe(FieldTable<SimpleLock>& t) { t.Method("IsLocked", &SimpleLock::IsLocked); }
