// Fuzzes the skeleton data reader: the input is a skeleton file's text, parsed under the limits the
// skeleton cache reads files with (SkeletonData.cpp) and read into skeleton data.

#include "platform/json/JsonParse.h"
#include "platform/skeleton/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    nlohmann::json document;
    if (ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), document,
                  JsonLimits{8u * 1024u * 1024u, 64})) {
        return 0;
    }
    SkeletonData skeleton;
    (void)SkeletonData::Parse(document, "skeletons/FuzzInput.json", skeleton);
    return 0;
}
