#pragma once

// The heroine's fifteen states, numbered as the state table's slots. _stateCount is the number of
// states and also stands for no state (before her first frame).

#include <string>

enum class MC_StateType {
    StandIdle = 0,
    StandMove = 1,
    Falling = 2,
    Stairs = 3,
    ItemReach = 4,
    ItemLookAt = 5,
    ItemHide = 6,
    ItemOperate = 7,
    Manual = 8,
    Discovered = 9,
    StopAtPoint = 10,
    Timeline = 11,
    InnerRoom = 12,
    Custom = 13,
    Climbing = 14,
    _stateCount = 15,
};

// "StandIdle" ... "Climbing", "_stateCount"; the number for a value without a name.
std::string MC_StateTypeName(MC_StateType type);
