/*
 * Builds request parameters that carry the given scene action along.
 */
#include "characters/MC_StateParameters.h"

#include "items/actions/SceneAction.h"

MC_ParametersActionItem::MC_ParametersActionItem(SceneAction* action) : itemAction(action) {}
