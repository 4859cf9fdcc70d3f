/*
 * Leaves the walk over the layers to DumpOnLevelLayers and supplies only the entry for one
 * security camera.
 */
#include "flow/dumps/CamerasStateDump.h"

#include "flow/dumps/LayerComponentsDump.h"
#include "items/security/SecurityCamera.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"

void RegisterCamerasStateDump()
{
    StateDump::SetProvider("cameras", [] {
        return DumpOnLevelLayers<SecurityCamera>([](SecurityCamera& camera) {
            // Gates both flags, so a switched-off camera reports false twice. For one that is on
            // they are independent: after a sighting, active can be false while sees is true.
            const bool on = camera.gameObject()->activeInHierarchy() && camera.enabled();
            return nlohmann::ordered_json{{"name", camera.name()},
                                          {"active", on && camera.state == SecurityCamera::State::Undiscovered},
                                          {"sees", on && camera.SeesMC()}};
        });
    });
}
