// The engine's floors (docs/engine.md, "Floors"): a folder of src/platform includes only its own
// headers and those of folders on lower floors, and never a game header.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder -> floor, bottom up; the same table as docs/engine.md.
const std::map<std::string, int>& Floors()
{
    // Built at the first call and shared by later ones. Folders with the same number may not
    // include each other, since an include has to reach a strictly lower floor.
    static const std::map<std::string, int> floors = {
        {"log", 0},     {"base", 1},     {"math", 1},   {"json", 2},     {"render", 2},
        {"input", 2},   {"device", 2},   {"routine", 2}, {"io", 3},      {"scene", 3},
        {"content", 4}, {"audio", 5},    {"skeleton", 5}, {"graphics", 6}, {"timeline", 6},
        {"ui", 7},      {"engine", 8},
    };
    return floors;
}

struct Include {
    std::string file; // relative to src/platform
    // The text between the quotes as written, so a platform header still starts with "platform/".
    std::string target;
};

std::vector<Include> QuotedIncludes(const fs::path& platform)
{
    // Only quoted includes match; those in angle brackets are passed over. The backslash before
    // the last quote keeps the bracket and the quote apart, as the two together would end the raw
    // string.
    static const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(platform)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        // The match points into line, so m[1] is copied into the Include before the next getline
        // overwrites the text.
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) out.push_back({fs::relative(entry.path(), platform).generic_string(), m[1]});
    }
    return out;
}

std::string TopFolder(const std::string& path)
{
    // A file directly in src/platform has no slash and gives an empty name. That name is not in
    // the floor table, so the floor comparison is skipped for it.
    const auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

TEST(PlatformFloors, EveryFolderHasAFloorAndEveryIncludeGoesDown)
{
    const fs::path platform = fs::path(HUSH_SOURCE_DIR) / "src" / "platform";
    for (const auto& entry : fs::directory_iterator(platform)) {
        if (!entry.is_directory() || fs::is_empty(entry.path())) continue;
        EXPECT_TRUE(Floors().count(entry.path().filename().string()))
            << "src/platform/" << entry.path().filename().string() << " has no floor in docs/engine.md";
    }

    const std::vector<Include> includes = QuotedIncludes(platform);
    // Without this guard a wrong path or a broken pattern would leave the list empty, and the test
    // would pass with nothing checked.
    ASSERT_GT(includes.size(), 100u) << "the walk found no sources";
    // Violations are gathered into one text, so a single run lists them all.
    std::string wrong;
    for (const Include& inc : includes) {
        const std::string from = TopFolder(inc.file);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (inc.target.rfind("platform/", 0) != 0) {
            wrong += inc.file + " includes \"" + inc.target + "\", which is not a platform header\n";
            continue;
        }
        // The 9 is the length of "platform/": "platform/scene/Transform.h" leaves
        // "scene/Transform.h" and so "scene".
        const std::string to = TopFolder(inc.target.substr(9));
        // A folder may include its own headers. Names missing from the table are left out here
        // because at() below would throw on them.
        if (from == to || !Floors().count(from) || !Floors().count(to)) continue;
        // For example audio on floor 5 may include scene on floor 3, but scene including io is
        // reported, as both are on 3.
        if (Floors().at(to) >= Floors().at(from))
            wrong += inc.file + " (floor " + std::to_string(Floors().at(from)) + ") includes " + inc.target + " (floor " +
                     std::to_string(Floors().at(to)) + ")\n";
    }
    EXPECT_TRUE(wrong.empty()) << wrong;
}
