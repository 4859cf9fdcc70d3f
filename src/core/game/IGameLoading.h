#pragma once

// What the game manager asks of the scene loading, which lives on a higher floor: the load
// manager on the persistent "GameManager" object implements IGameLoading. Without one the game
// manager skips these steps.

class IGameLoading {
public:
    virtual ~IGameLoading() = default;
    // The game manager's start-up is done: the loading takes over the scene notices.
    virtual void GameMangerInitilised() = 0;
    // Loads the first scene once the resolution manager is ready.
    virtual void LoadInitilisedGameWhenResolutionIsReady() = 0;
};
