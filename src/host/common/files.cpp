// Opening the game's files. The game names its files as they were spelt on a
// system whose file names ignore case ("./SKELSP0.BMP", "./Npcs/faces.bmp"),
// so a path that does not exist as written is matched component by component
// without regard to case.
#include "host/host.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <string>
#include <vector>

static std::string data_folder = ".";

void host_set_data_folder(const char* folder)
{
    data_folder = (folder && *folder) ? folder : ".";
}

static std::vector<std::string> split_path(const char* path)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = path;; ++p) {
        if (*p == '/' || *p == '\\' || *p == '\0') {
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
            if (*p == '\0')
                break;
        } else {
            part += *p;
        }
    }
    return parts;
}

static bool path_exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Finds the entry of `folder` whose name equals `name` but for case.
static bool find_entry(const std::string& folder, const std::string& name, std::string* found)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    bool ok = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            *found = entry->d_name;
            ok = true;
            break;
        }
    }
    closedir(dir);
    return ok;
}

FILE* host_open_file(const char* path, const char* mode)
{
    if (!path || !mode)
        return nullptr;
    std::vector<std::string> parts = split_path(path);
    if (parts.empty())
        return nullptr;
    // The game's paths are relative to the data folder; no path may climb out of it.
    for (const std::string& part : parts)
        if (part == "..")
            return nullptr;

    std::string exact = data_folder;
    for (const std::string& part : parts)
        exact += "/" + part;
    if (FILE* file = fopen(exact.c_str(), mode))
        return file;
    if (mode[0] != 'r')
        return nullptr;

    std::string resolved = data_folder;
    for (const std::string& part : parts) {
        std::string candidate = resolved + "/" + part;
        if (path_exists(candidate)) {
            resolved = candidate;
            continue;
        }
        std::string found;
        if (!find_entry(resolved, part, &found))
            return nullptr;
        resolved += "/" + found;
    }
    return fopen(resolved.c_str(), mode);
}
