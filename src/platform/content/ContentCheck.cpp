/*
 * Builds each listed scene and each prefab file into a temporary tree, prints the problems found
 * and returns their number. Every item gets its own report, and Report prints it and adds its
 * count to the running total.
 */
#include "platform/content/ContentCheck.h"

#include "platform/content/BuildList.h"
#include "platform/content/SceneLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

namespace {

std::size_t Report(const ContentReport& report, std::ostream& out)
{
    // count() can exceed the lines kept: with 120 problems and 100 lines, the rest is summed up as
    // 20 more.
    for (const auto& line : report.lines()) out << line << '\n';
    if (report.count() > report.lines().size())
        out << (report.count() - report.lines().size()) << " more problems not shown\n";
    return report.count();
}

// The prefab files under root/prefabs, content-relative and sorted.
std::vector<std::string> PrefabFiles(const std::string& root)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    const fs::path folder = fs::path(root) / "prefabs";
    // Content without a prefabs folder is no problem; the list is simply empty.
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    // Directory iteration has no fixed order, so sorting keeps the output the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int CheckContent(const std::string& contentRoot, std::ostream& out)
{
    std::size_t problems = 0;
    std::vector<BuildScene> scenes;
    // A bad build list counts as one problem and leaves scenes empty; the prefabs are still
    // checked.
    if (GameError e = LoadBuildList(contentRoot, scenes)) {
        out << e.FullText() << '\n';
        ++problems;
    }
    for (const BuildScene& entry : scenes) {
        ContentReport report;
        LoadedScene scratch(0, entry.name, entry.path, -1, false);
        SceneLoader::BuildScene(contentRoot, entry.path, scratch, report);
        problems += Report(report, out);
    }
    const std::vector<std::string> prefabs = PrefabFiles(contentRoot);
    for (const std::string& file : prefabs) {
        ContentReport report;
        std::unique_ptr<GameObject> root = SceneLoader::BuildPrefab(contentRoot, file, report);
        problems += Report(report, out);
    }
    out << "Checked " << scenes.size() << (scenes.size() == 1 ? " scene" : " scenes") << " and " << prefabs.size()
        << (prefabs.size() == 1 ? " prefab" : " prefabs") << ": "
        << (problems == 0 ? std::string("no problems") : std::to_string(problems) + (problems == 1 ? " problem" : " problems"))
        << '\n';
    // Capped while still a size_t, so the conversion to int cannot overflow.
    return static_cast<int>(std::min<std::size_t>(problems, 1000000));
}
