/*
 * Walks the track bindings of the timeline player on its own object once, in Awake, and prepares
 * the fade tools of switched-off objects.
 */
#include "space/camera/CameraTrackController.h"

#include "core/fade/FadeTool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

HUSH_REGISTER_COMPONENT(CameraTrackController);

void CameraTrackController::Awake()
{
    const TimelinePlayer* player = GetComponent<TimelinePlayer>();
    if (!player) return;
    for (const TimelineTrackBinding& binding : player->bindings) {
        GameObject* object = dynamic_cast<GameObject*>(binding.target.object.Get());
        // The cast gives null for components and empty bindings; objects already active keep their
        // alpha.
        if (!object || object->activeInHierarchy()) continue;
        if (FadeTool* fade = object->GetComponent<FadeTool>()) fade->SetToMaxAlpha();
    }
}
