// The game's file names are matched without regard to case, component by component.
#include "host/host.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

// Writes `content` as text. A failed ASSERT_NE only returns from this helper, so the calling test
// goes on and then fails when it reads the file.
void write_file(const std::string& path, const char* content)
{
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr) << path;
    std::fputs(content, file);
    std::fclose(file);
}

// Reads the stream in 64-byte chunks until fread returns 0, then closes it, so the handle must not
// be used after this call.
std::string read_all(FILE* file)
{
    std::string out;
    char buffer[64];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    std::fclose(file);
    return out;
}

} // namespace

// On disk the names are lower case (skelsp0.bmp) and mixed case (NPCs/A.bmp). Each case spells
// them in another case, with or without "./", or with backslashes, and must open the file that has
// the right content.
TEST(HostFiles, FindsFilesWhateverTheCase)
{
    const std::string folder = test_own_folder();
    mkdir((folder + "/NPCs").c_str(), 0755);
    write_file(folder + "/skelsp0.bmp", "hero");
    write_file(folder + "/NPCs/A.bmp", "npc");
    host_set_data_folder(folder.c_str());

    struct Case {
        const char* path;
        const char* content;
    } cases[] = {
        {"./SKELSP0.BMP", "hero"},
        {"skelsp0.bmp", "hero"},
        {"./npcs/a.bmp", "npc"},
        {".\\Npcs\\A.BMP", "npc"},
        {"./NPCs/A.bmp", "npc"},
    };
    for (const Case& c : cases) {
        FILE* file = host_open_file(c.path, "rb");
        ASSERT_NE(file, nullptr) << c.path;
        EXPECT_EQ(read_all(file), c.content) << c.path;
    }
    // Each of these gives null: a name that exists nowhere, a folder that is found holding a file
    // that is not, a path that climbs out of the data folder, and the empty name.
    for (const char* missing : {"./nothing.bmp", "./npcs/b.bmp", "../korvanth_files/skelsp0.bmp", ""})
        EXPECT_EQ(host_open_file(missing, "rb"), nullptr) << missing;
}
