// Fuzzes the timeline reader: the input is a timeline file's text, parsed under the limits
// timeline files are read with (TimelineAsset::kFileLimits) and read into a timeline with its tracks.

#include "platform/json/JsonParse.h"
#include "platform/timeline/TimelineAsset.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json document;
    if (ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document,
                  TimelineAsset::kFileLimits)) {
        return 0;
    }
    TimelineAsset timeline;
    (void)TimelineAsset::Parse(document, "timelines/FuzzInput.json", timeline);
    return 0;
}
