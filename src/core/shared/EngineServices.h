#pragma once

// Short ways to the current engine's services table (Engine::services()) for the game's run-wide
// state: each subsystem keeps its state in a small struct there, so a fresh engine starts clean.
// Both read as null while no engine is current.

#include "platform/engine/Engine.h"

// The engine's T, made on first use.
template <class T>
T* EngineService()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->services().Get<T>() : nullptr;
}

// The engine's T when one was made; null otherwise.
template <class T>
T* ExistingEngineService()
{
    Engine* engine = Engine::Current();
    return engine ? engine->services().Find<T>() : nullptr;
}
