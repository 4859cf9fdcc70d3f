/*
 * While enabled, it waits for a scene bearing the main menu's name to load, then searches the
 * other loaded scenes for a tagged camera and copies its view to the menu's. The handler captures
 * nothing, so it uses no member of the script.
 */
#include "scripting/scenes/DemoGameScript.h"

#include "core/game/GameManager.h"
#include "core/game/IGameMenus.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/GameObject.h"

HUSH_REGISTER_COMPONENT(DemoGameScript);

void DemoGameScript::Describe(FieldTable<DemoGameScript>&) {}

void DemoGameScript::OnEnable()
{
    loaded_ = SceneManager::sceneLoaded().Subscribe([](Scene scene, LoadSceneMode) {
        GameManager* gm = GameManager::Instance();
        IGameMenus* menus = gm ? gm->MenuManager() : nullptr;
        if (!menus || scene.name() != menus->MainMenuName()) return;
        // The level's main camera: the one tagged "MainCamera" outside the menu scene.
        Camera* level = nullptr;
        // The first match wins: break leaves one scene's roots, and the level test ends the outer
        // loop. Cameras below a root are not considered.
        for (int i = 0; i < SceneManager::sceneCount() && !level; ++i) {
            const Scene other = SceneManager::GetSceneAt(i);
            if (other == scene) continue;
            for (GameObject* root : other.GetRootGameObjects())
                if (Camera* camera = root->CompareTag("MainCamera") ? root->GetComponent<Camera>() : nullptr) {
                    level = camera;
                    break;
                }
        }
        // A menu loaded with no level under it keeps its camera as authored.
        if (!level) return;
        for (GameObject* root : scene.GetRootGameObjects())
            if (Camera* camera = root->GetComponent<Camera>()) {
                camera->orthographicSize = level->orthographicSize;
                root->transform().SetPosition(level->transform().position());
                return;
            }
    });
}

void DemoGameScript::OnDisable() { loaded_.Reset(); }
