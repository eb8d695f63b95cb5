// The story walkthrough's files, kept beside the tests that play them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A file beside this one: the source tree is the manifest's folder's parent.
inline std::string story_file(const char* name)
{
    const std::string manifest = KORVANTH_MANIFEST;
    return manifest.substr(0, manifest.rfind("/data/")) + "/tests/scenes/" + name;
}

// A whole text file; empty when it cannot be read.
inline std::string story_read_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
