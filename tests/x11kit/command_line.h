// The command line of a program that runs another, as the kit's
// private_desktop and the benchmark probe do: options up to "--", then the
// command to run, each option's value in the word after it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace x11kit {

class CommandLine {
public:
    CommandLine(int argc, char** argv) : words_(argv + 1, argv + argc) {}

    // The next option; nothing once "--" or the end is reached.
    std::optional<std::string> nextOption();
    // The value of the option just read; throws std::runtime_error when it has none.
    std::string value();
    // What follows "--"; throws std::runtime_error when nothing does.
    std::vector<std::string> command() const;

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

} // namespace x11kit
