/*
 * Leaves the walk over the layers to DumpOnLevelLayers and supplies only the entry for one guard.
 */
#include "flow/dumps/GuardsStateDump.h"

#include "flow/dumps/LayerComponentsDump.h"
#include "items/security/GuardBase.h"
#include "platform/content/EnumTable.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"

void RegisterGuardsStateDump()
{
    StateDump::SetProvider("guards", [] {
        return DumpOnLevelLayers<GuardBase>([](GuardBase& guard) {
            const Vector3 p = guard.transform().position();
            // Gates only sees; a switched-off guard still reports its position, facing and states.
            const bool on = guard.gameObject()->activeInHierarchy() && guard.enabled();
            // Null for a guard that isn't a GuardWalking, which turns move into null below.
            auto* walking = dynamic_cast<GuardWalking*>(&guard);
            // Facing follows the sign of the local x scale: -0.8 gives -1, while 0.8 or 0 gives 1.
            return nlohmann::ordered_json{
                {"name", guard.name()},
                {"position", {p.x, p.y}},
                {"facing", guard.transform().localScale().x < 0.0f ? -1 : 1},
                {"state", EnumToString(guard.guardState)},
                {"move", walking ? nlohmann::ordered_json(EnumToString(walking->moveState)) : nlohmann::ordered_json()},
                {"sees", on && (guard.IsMCSeen() || guard.IsMCInSenseBox())}};
        });
    });
}
