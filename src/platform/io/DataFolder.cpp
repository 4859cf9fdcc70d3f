/*
 * Works out the folder afresh on every call: the override first, then an absolute XDG_DATA_HOME,
 * then the home folder. SetPath and Reset change only the override string; Ensure alone creates
 * anything on disk.
 */
#include "platform/io/DataFolder.h"

#include "platform/io/FileStore.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string& Override()
{
    static std::string dir;
    return dir;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

} // namespace

std::string DataFolder::Path()
{
    if (!Override().empty()) return Override();
    // The XDG rules say a relative value is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/hush";
    return HomeFolder() + "/.local/share/hush";
}

void DataFolder::SetPath(std::string_view dir)
{
    // "/data//" becomes "/data", while a lone "/" stays.
    std::string path(dir);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    Override() = std::move(path);
}

GameError DataFolder::Ensure()
{
    return FileStore::CreateFolder(Path());
}

std::string DataFolder::File(std::string_view name)
{
    std::string path = Path();
    // Path() ends in a slash only for the override "/", which would otherwise give "//name".
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

void DataFolder::Reset()
{
    Override().clear();
}
