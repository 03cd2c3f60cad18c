// The program's command line: the help and the version answer on standard
// output with status 0, anything else is refused in one line on standard
// error with status 2, and no word at all starts the game.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using app::CommandLine;

namespace {
// Takes the words as a user types them after the program's name and puts that name in front as
// argv[0]. No words at all therefore reach the reader as a count of 1, and the first real word is
// at index 1.
CommandLine readWords(std::vector<const char*> words)
{
    words.insert(words.begin(), "poronetta");
    return CommandLine::read(static_cast<int>(words.size()), words.data());
}

// The whole of what a stream was given.
std::string contents(std::FILE* file)
{
    // Besides going back to the start, this is the positioning call that C requires between
    // writing to a stream and reading from it.
    std::rewind(file);
    std::string text;
    // The character stays an int until it is compared, so that a byte of 0xFF is not taken for
    // EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}
} // namespace

// One command line and what must come of it. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits and underscores. Standard output has no field, since
// the test derives from play and exitStatus whether it must be empty.
struct WordsCase {
    const char* name;
    std::vector<const char*> words;
    bool play;
    int exitStatus;
    const char* standardError;
};

class CommandLineTest : public testing::TestWithParam<WordsCase> {};

// The last check works in both directions. For --help, play is false and the status 0, so the text
// must not be empty; for a start of the game or a refusal the right side is true, and any text on
// standard output fails the case.
TEST_P(CommandLineTest, PlaysAnswersOrRefuses)
{
    const CommandLine line = readWords(GetParam().words);
    EXPECT_EQ(line.play, GetParam().play);
    EXPECT_EQ(line.exitStatus, GetParam().exitStatus);
    EXPECT_EQ(line.standardError, GetParam().standardError);
    // Only an answer prints on standard output.
    EXPECT_EQ(line.standardOutput.empty(), line.play || line.exitStatus != 0) << line.standardOutput;
}

// PROGRAM_VERSION has to be a string literal, as the compiler joins it to its neighbours.
const std::string versionLine = "poronetta " PROGRAM_VERSION "\n";

// The pairs of words fix the order of reading: --version before --bogus answers, --bogus before
// --help refuses. A lone -- still starts the game, but turns a following --help into an unexpected
// argument, and a single dash counts as an argument, not as an option.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineTest,
    testing::Values(WordsCase{"none", {}, true, 0, ""}, WordsCase{"only_the_end_of_options", {"--"}, true, 0, ""},
                    WordsCase{"help", {"--help"}, false, 0, ""}, WordsCase{"short_help", {"-h"}, false, 0, ""},
                    WordsCase{"version", {"--version"}, false, 0, ""},
                    WordsCase{"the_first_word_decides", {"--version", "--bogus"}, false, 0, ""},
                    WordsCase{"unknown_option",
                              {"--bogus"},
                              false,
                              CommandLine::misuse,
                              "poronetta: unknown option '--bogus'; try 'poronetta --help'\n"},
                    WordsCase{"unknown_short_option",
                              {"-v"},
                              false,
                              CommandLine::misuse,
                              "poronetta: unknown option '-v'; try 'poronetta --help'\n"},
                    WordsCase{"help_with_a_value",
                              {"--help=all"},
                              false,
                              CommandLine::misuse,
                              "poronetta: unknown option '--help=all'; try 'poronetta --help'\n"},
                    WordsCase{"unknown_before_help",
                              {"--bogus", "--help"},
                              false,
                              CommandLine::misuse,
                              "poronetta: unknown option '--bogus'; try 'poronetta --help'\n"},
                    WordsCase{"argument",
                              {"game"},
                              false,
                              CommandLine::misuse,
                              "poronetta: unexpected argument 'game'; try 'poronetta --help'\n"},
                    WordsCase{"lone_dash",
                              {"-"},
                              false,
                              CommandLine::misuse,
                              "poronetta: unexpected argument '-'; try 'poronetta --help'\n"},
                    WordsCase{"option_after_the_end_of_options",
                              {"--", "--help"},
                              false,
                              CommandLine::misuse,
                              "poronetta: unexpected argument '--help'; try 'poronetta --help'\n"}),
    [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

TEST(CommandLineText, VersionIsTheProgramsNameAndTheProjectVersion)
{
    EXPECT_EQ(readWords({"--version"}).standardOutput, versionLine);
}

TEST(CommandLineText, HelpSaysWhatTheGameIsItsOptionsAndWhereTheManualIs)
{
    const std::string help = readWords({"--help"}).standardOutput;
    // Searching backwards from position 0 can match at the very start only, so this checks that
    // the help begins with the usage line.
    EXPECT_EQ(help.rfind("Usage: poronetta [OPTION]\n", 0), 0u) << help;
    EXPECT_NE(help.find("reaction game"), std::string::npos) << help;
    // The space after the option makes sure that the name ends there. Only fragments are compared,
    // which leaves the rest of the wording free to change.
    EXPECT_NE(help.find("  -h, --help "), std::string::npos) << help;
    EXPECT_NE(help.find("      --version "), std::string::npos) << help;
    EXPECT_NE(help.find("man 6 poronetta"), std::string::npos) << help;
    EXPECT_EQ(readWords({"-h"}).standardOutput, help);
}

// Both answers go to the same pair of files, which are read after the second. The exact contents
// thus also show that the version wrote nothing to the error stream and the refusal nothing to the
// output.
TEST(CommandLineAnswer, PrintsEachTextToItsStreamAndGivesTheStatus)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // An assertion rather than an expectation, so that the test stops here instead of handing a
    // null stream on.
    ASSERT_TRUE(out && err);
    EXPECT_EQ(app::answer(readWords({"--version"}), out, err), 0);
    EXPECT_EQ(app::answer(readWords({"--bogus"}), out, err), CommandLine::misuse);
    EXPECT_EQ(contents(out), versionLine);
    EXPECT_EQ(contents(err), "poronetta: unknown option '--bogus'; try 'poronetta --help'\n");
    std::fclose(out);
    std::fclose(err);
}

TEST(CommandLineAnswer, FailsWhereStandardOutputCannotTakeTheText)
{
    // On Linux this device opens normally but fails every write as if the disk were full.
    std::FILE* full = std::fopen("/dev/full", "w");
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(full && err);
    // The stream may hold the text in its buffer and fail only when flushed, so a status of 1
    // requires answer to have noticed that before it returns. The same words give 0 where the text
    // can be written.
    EXPECT_EQ(app::answer(readWords({"--help"}), full, err), 1);
    std::fclose(full);
    std::fclose(err);
}
