/*
 * Turns the program's arguments into an answer in two steps. read() only decides, filling a
 * CommandLine with texts and an exit status; answer() does the writing. A CommandLine left at its
 * defaults means that the game starts.
 */
#include "app/command_line.h"

#include <string_view>

namespace app {

namespace {
constexpr std::string_view usage = "Usage: poronetta [OPTION]\n"
                                   "A small reaction game with Japanese texts: click the face that jumps about\n"
                                   "its window as fast and as often as you can. Without an option it opens its\n"
                                   "title screen on the graphical display.\n"
                                   "\n"
                                   "  -h, --help     print this help and exit\n"
                                   "      --version  print the version and exit\n"
                                   "\n"
                                   "The manual: man 6 poronetta\n";

CommandLine refused(std::string_view what, std::string_view word)
{
    return {false,
            CommandLine::misuse,
            {},
            "poronetta: " + std::string(what) + " '" + std::string(word) + "'; try 'poronetta --help'\n"};
}
} // namespace

CommandLine CommandLine::read(int argc, const char* const* argv)
{
    // The first word that asks for something decides; "--" ends the options.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Only this branch lets the loop go on; the others return. So "-- -h" is refused as an
        // unexpected argument, as are a second "--" and a lone "-".
        if (!optionsEnded && word == "--")
            optionsEnded = true;
        else if (optionsEnded || !word.starts_with('-') || word == "-")
            return refused("unexpected argument", word);
        else if (word == "-h" || word == "--help")
            return {false, 0, std::string(usage), {}};
        else if (word == "--version")
            return {false, 0, "poronetta " PROGRAM_VERSION "\n", {}};
        else
            return refused("unknown option", word);
    }
    return {};
}

int answer(const CommandLine& line, std::FILE* out, std::FILE* err)
{
    std::fputs(line.standardError.c_str(), err);
    // Output to a file is buffered, so a full device may show only at the flush; both calls must
    // succeed before the line's own status counts.
    if (std::fputs(line.standardOutput.c_str(), out) < 0 || std::fflush(out) != 0)
        return 1;
    return line.exitStatus;
}

} // namespace app
