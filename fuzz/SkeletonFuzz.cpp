// Fuzzes the skeleton data reader: the input is a skeleton file's text, parsed under the
// limits skeleton files are read with (SkeletonData::kFileLimits) and read into skeleton data.

#include "platform/json/JsonParse.h"
#include "platform/skeleton/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json document;
    if (ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document,
                  SkeletonData::kFileLimits)) {
        return 0;
    }
    SkeletonData skeleton;
    (void)SkeletonData::Parse(document, "skeletons/FuzzInput.json", skeleton);
    return 0;
}
