/*
 * On Awake, puts one resolution manager on its own object, chosen by platform, and registers it
 * unless the engine already has one.
 */
#include "core/device/ResolutionManagerFactory.h"

#include "core/device/ResolutionManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Application.h"
#include "platform/log/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

HUSH_REGISTER_COMPONENT(ResolutionManagerFactory);

void ResolutionManagerFactory::Awake()
{
    if (ResolutionManager::Instance()) return;
    // An object outside a scene gives an empty name; only the log lines use it.
    const std::string sceneName = gameObject()->scene() ? gameObject()->scene()->name() : std::string();
    ResolutionManager* manager = nullptr;
    if (Application::isMobilePlatform()) {
        manager = gameObject()->AddComponent<ResolutionManagerForMobile>();
        Console::Log("init", "ResolutionManagerForMobile " + sceneName);
    } else {
        manager = gameObject()->AddComponent<ResolutionManagerForPC>();
        Console::Log("init", "ResolutionManagerForPC " + sceneName);
    }
    // The manager is registered after AddComponent returns, not by itself.
    ResolutionManager::AddInstance(manager);
}
