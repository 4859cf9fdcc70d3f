#include "ui/level/SkipButton.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_COMPONENT(SkipButton);

void SkipButton::Describe(FieldTable<SkipButton>&) {}
