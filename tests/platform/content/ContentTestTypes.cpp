/*
 * Makes the test enum and component types known to the content loader, so that scene and prefab
 * files can name them.
 */
#include "platform/content/ContentTestTypes.h"

#include "platform/content/ComponentRegistry.h"

HUSH_REGISTER_ENUM(TestMood, {{"Calm", TestMood::Calm}, {"Alert", TestMood::Alert}, {"Panic", TestMood::Panic}});
HUSH_REGISTER_COMPONENT(TestReceiver);
HUSH_REGISTER_COMPONENT(TestEverything);
HUSH_REGISTER_COMPONENT(TestGuarded);
HUSH_REGISTER_COMPONENT(TestAimer);
HUSH_REGISTER_COMPONENT(TestPlain);
HUSH_REGISTER_COMPONENT(TestRanged);
HUSH_REGISTER_COMPONENT(TestJournal);
