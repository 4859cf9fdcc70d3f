#pragma once

// Watches every scene load and unload for the whole run and drives the loading of the first real
// scene. A component on the persistent "GameManager" object, subscribed once by the game manager's
// start-up (`GameMangerInitilised`). Menu scenes go to the menu manager and count against the
// current level; the start scene "InitialiseGameScene" leads to the Loading menu scene; every other
// loaded scene (the first scene of a direct start among them) runs the game manager's level-scene load. It also starts the online services'
// initialisation (asynchronous; failures are logged and ignored) and publishes the "level" key of
// the state dump.

#include "core/game/IGameLoading.h"
#include "core/services/ServicesCore.h"
#include "platform/engine/SceneManager.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <memory>

class GameManager;
class MenuManager;

class LoadManager : public Behaviour, public IGameLoading {
public:
    // Publishes the "level" key of the state dump, subscribes the scene notices, applies the
    // console switch of the chosen build settings and starts the services' initialisation.
    void GameMangerInitilised() override;
    // Starts the online services' initialisation and returns at once; its end is logged.
    void StartServicesInitialisation();
    void SceneManager_SceneLoaded(Scene scene, LoadSceneMode mode);
    void SceneManager_SceneUnloaded(Scene scene);
    // Called by the loading screen once it is done.
    void GoToNextAfterPCLoadScene();
    // Loads the first scene now when the resolution manager is ready, else on the first frame it is.
    void LoadInitilisedGameWhenResolutionIsReady() override;
    Routine InitializeWhenResolutionIsReady();
    // Loads GameManager::FirstSceneName() as a single scene.
    void LoadFirstScene();

    void OnDisable() override;

private:
    ::GameManager* Manager() const;
    ::MenuManager* Menus() const;
    Routine ServicesInitialisation(std::shared_ptr<ServicesCore::Task> task);

    Subscription loadedSubscription_;
    Subscription unloadedSubscription_;
    RoutineHandle resolutionWait_;
    RoutineHandle servicesRoutine_;
};
