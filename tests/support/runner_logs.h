// What the runner reports, read back: its --text and --sounds files line by
// line, and values of its --state lines.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A line of the runner's --text file: a text drawn on a pass.
struct TextLine {
    int pass;
    int x, y;
    std::string colour;
    std::string text;
};

// A line of the runner's --sounds file.
struct SoundLine {
    int pass;
    std::string op;
    int slot;
    std::string file;
};

inline std::vector<TextLine> read_text_log(const std::string& path)
{
    std::vector<TextLine> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TextLine entry;
        std::string pass, x, y;
        std::getline(fields, pass, '\t');
        std::getline(fields, x, '\t');
        std::getline(fields, y, '\t');
        std::getline(fields, entry.colour, '\t');
        std::getline(fields, entry.text);
        entry.pass = std::stoi(pass);
        entry.x = std::stoi(x);
        entry.y = std::stoi(y);
        lines.push_back(entry);
    }
    return lines;
}

inline std::vector<SoundLine> read_sound_log(const std::string& path)
{
    std::vector<SoundLine> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        SoundLine entry;
        std::string pass, slot;
        std::getline(fields, pass, '\t');
        std::getline(fields, entry.op, '\t');
        std::getline(fields, slot, '\t');
        std::getline(fields, entry.file);
        entry.pass = std::stoi(pass);
        entry.slot = std::stoi(slot);
        lines.push_back(entry);
    }
    return lines;
}

// A value of --state lines, or "<missing>".
inline std::string state_value(const std::string& state, const std::string& name)
{
    std::istringstream lines(state);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(name + "=", 0) == 0)
            return line.substr(name.size() + 1);
    return "<missing>";
}
