// One of the project's programs run as a person runs it, from a shell command
// line: its exit status and what it wrote on standard output and error.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

struct ProgramRun {
    int status = -1;       // the exit status; -1 when the program did not exit by itself
    std::string out, err;

    // The lines of standard error.
    std::vector<std::string> err_lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(err);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
};

// Put before a program that should end by itself: stopped should it run on
// (exit status 124). As long as ctest gives a whole test, so that it only
// ends a hang and never cuts short a run on a slow or busy machine.
constexpr const char* PROGRAM_RUN_GUARD = "timeout 300 ";

// Runs `command` through the shell, standard output and error kept apart.
inline ProgramRun program_run(const std::string& command)
{
    static int count = 0;
    const std::string stem = testing::TempDir() + "program_run_" + std::to_string(getpid()) + "_" +
                             std::to_string(++count);
    const std::string out = stem + "_out", err = stem + "_err";
    const int status = std::system((command + " > " + out + " 2> " + err).c_str());
    ProgramRun run;
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    };
    run.out = read(out);
    run.err = read(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}
