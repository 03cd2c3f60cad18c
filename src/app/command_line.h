#pragma once

#include <cstdio>
#include <string>

namespace app {

// What the words after the program's name ask for. The game itself takes
// none; the two options answer on the terminal and need no display.
struct CommandLine {
    // Exit statuses beside 0, as the manual lists them.
    static constexpr int misuse = 2;

    // True when nothing was asked: the game starts.
    bool play = true;
    int exitStatus = 0;
    std::string standardOutput;
    std::string standardError;

    static CommandLine read(int argc, const char* const* argv);
};

// Prints the answer and gives the exit status: 1 where standard output could
// not take it, so that `poronetta --help > /dev/full` does not pass for done.
int answer(const CommandLine& line, std::FILE* out, std::FILE* err);

} // namespace app
