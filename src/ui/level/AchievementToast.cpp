#include "ui/level/AchievementToast.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(AchievementToast);

void AchievementToast::Describe(FieldTable<AchievementToast>&) {}
