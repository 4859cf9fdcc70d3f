/*
 * Gives the level select's states their authored names and builds the transition's text from them;
 * the state being entered is written before the one being left, so the idle pair reads
 * "LevelSelectTransition Fade in to None fade out from None".
 */
#include "ui/menus/LevelSelectTransition.h"

#include "platform/content/EnumTable.h"

HUSH_REGISTER_ENUM(LevelSelectState, {{"Level", LevelSelectState::Level},
                                      {"Play", LevelSelectState::Play},
                                      {"Game", LevelSelectState::Game},
                                      {"Display", LevelSelectState::Display},
                                      {"Exit", LevelSelectState::Exit},
                                      {"None", LevelSelectState::None}});

std::string LevelSelectStateName(LevelSelectState state) { return EnumToString(state); }

std::string LevelSelectTransition::ToString() const
{
    return "LevelSelectTransition Fade in to " + LevelSelectStateName(InTo) + " fade out from " +
           LevelSelectStateName(OutFrom);
}
