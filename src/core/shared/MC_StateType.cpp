/*
 * Ties each state to its text name in the platform's enum table and looks names up through it.
 */
#include "core/shared/MC_StateType.h"

#include "platform/content/EnumTable.h"

// The sentinel has a row too, so the value 15 reads as "_stateCount" and not as a number. A state
// added to the enum needs its own row here; without one, MC_StateTypeName gives only its number.
HUSH_REGISTER_ENUM(MC_StateType, {{"StandIdle", MC_StateType::StandIdle},
                                  {"StandMove", MC_StateType::StandMove},
                                  {"Falling", MC_StateType::Falling},
                                  {"Stairs", MC_StateType::Stairs},
                                  {"ItemReach", MC_StateType::ItemReach},
                                  {"ItemLookAt", MC_StateType::ItemLookAt},
                                  {"ItemHide", MC_StateType::ItemHide},
                                  {"ItemOperate", MC_StateType::ItemOperate},
                                  {"Manual", MC_StateType::Manual},
                                  {"Discovered", MC_StateType::Discovered},
                                  {"StopAtPoint", MC_StateType::StopAtPoint},
                                  {"Timeline", MC_StateType::Timeline},
                                  {"InnerRoom", MC_StateType::InnerRoom},
                                  {"Custom", MC_StateType::Custom},
                                  {"Climbing", MC_StateType::Climbing},
                                  {"_stateCount", MC_StateType::_stateCount}});

std::string MC_StateTypeName(MC_StateType type) { return EnumToString(type); }
