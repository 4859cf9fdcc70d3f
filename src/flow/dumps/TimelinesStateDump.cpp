/*
 * Lists the timelines that play at the moment of the dump, searching the whole engine rather than
 * one layer.
 */
#include "flow/dumps/TimelinesStateDump.h"

#include "platform/engine/Engine.h"
#include "platform/engine/StateDump.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/TimelinePlayer.h"

void RegisterTimelinesStateDump()
{
    StateDump::SetProvider("timelines", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        Engine* engine = Engine::Current();
        // Without an engine the list is empty, not null.
        if (!engine) return out;
        for (TimelinePlayer* player : engine->FindAll<TimelinePlayer>()) {
            if (!player->isPlaying()) continue;
            // A player without an asset still gets an entry, with an empty path.
            const TimelineAsset* asset = player->asset();
            out.push_back({{"name", player->name()},
                           {"timeline", asset ? asset->path : std::string()},
                           {"time", player->time()},
                           {"duration", player->duration()}});
        }
        return out;
    });
}
