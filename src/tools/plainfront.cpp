// velvane-chord: the command itself, a plain C++ program that starts like a small one (no Qt, so
// the dynamic linker maps little more than the C and C++ libraries). It answers the command lines
// that people and scripts type most — fingerings to name, "-" and --stdin, --find with its
// options, --help, --version, --list-instruments — with the same code as the Qt programs
// (commonanswers.h), after reading the arguments exactly as their QCommandLineParser does. Any
// argument it cannot read that way with certainty (an option it does not know, Qt's own, a value
// that begins with "-" or is no plain number, a byte outside ASCII, a parse error) makes it hand
// the whole command line, unchanged, to the Qt Core tier (front.cpp, installed as
// velvane-chord-core), which this process then becomes; that tier answers the rest or becomes
// the whole tool in turn.

#include "commonanswers.h"
#include "namecommand.h"
#include "toolmessages.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// What a command line holds, read as the Qt programs' parser would read it; false when this
// program cannot be sure of that.
class CommandLine
{
public:
    CommonTexts texts;
    std::vector<std::string> fingerings;

    bool read(int argc, char *argv[])
    {
        for (int i = 1; i < argc; ++i) {
            // QString's decoding of what is not ASCII is the Qt tier's to give.
            for (const char *c = argv[i]; *c; ++c) {
                if (static_cast<unsigned char>(*c) >= 0x80)
                    return false;
            }
        }
        bool positionalOnly = false;
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (positionalOnly || argument == "-" || !argument.starts_with('-')) {
                fingerings.emplace_back(argument);
            } else if (argument == "--") {
                positionalOnly = true;
            } else if (argument == "-h") {
                texts.help = true;
            } else if (argument == "-v") {
                texts.version = true;
            } else if (argument.starts_with("--")) {
                const std::string_view option = argument.substr(2);
                const std::size_t assign = option.find('=');
                const std::string_view name = option.substr(0, assign);
                if (setFlag(name)) {
                    if (assign != std::string_view::npos)
                        return false;
                    continue;
                }
                std::string_view value;
                if (assign != std::string_view::npos) {
                    value = option.substr(assign + 1);
                } else {
                    // A value that looks like an option may be one of Qt's, which the Qt
                    // programs refuse wherever it stands.
                    if (i + 1 == argc || argv[i + 1][0] == '-')
                        return false;
                    value = argv[++i];
                }
                if (!setValue(name, value))
                    return false;
            } else {
                // Compacted short options (-hv) and every other single-dash word.
                return false;
            }
        }
        return true;
    }

private:
    bool setFlag(std::string_view name)
    {
        bool *flag = nullptr;
        if (name == "help")
            flag = &texts.help;
        else if (name == "version")
            flag = &texts.version;
        else if (name == "list-instruments")
            flag = &texts.listInstruments;
        else if (name == "json")
            flag = &texts.chord.json;
        else if (name == "stdin")
            flag = &texts.chord.readStdin;
        else if (name == "movable")
            flag = &texts.find.movable;
        if (flag)
            *flag = true;
        return flag;
    }

    // False for an unknown option or a number that QString::toInt might read otherwise.
    bool setValue(std::string_view name, std::string_view value)
    {
        const std::string text(value);
        if (name == "tuning")
            texts.chord.tuning = text;
        else if (name == "instrument")
            texts.chord.instrument = text;
        else if (name == "spelling")
            texts.chord.spelling = WordText {text, lowerCase(text)};
        else if (name == "find")
            texts.find.chord = text;
        else if (name == "bass")
            texts.find.bass = text;
        else if (name == "max-difficulty")
            texts.find.maxDifficulty = text;
        else if (name == "top")
            return number(text, texts.chord.top);
        else if (name == "limit")
            return number(text, texts.find.limit);
        else if (name == "near")
            return number(text, texts.find.near);
        else
            return false;
        return true;
    }

    // Only plain digits, short enough to fit an int: every reader takes those alike; signs,
    // blanks and the rest are left to the Qt tier.
    static bool number(const std::string &text, std::optional<NumberText> &to)
    {
        if (text.empty() || text.size() > 9
            || text.find_first_not_of("0123456789") != std::string::npos)
            return false;
        to = NumberText {text, std::stoi(text)};
        return true;
    }

    static std::string lowerCase(std::string text)
    {
        for (char &c : text) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return text;
    }
};

// Replaces this process with the Qt Core tier, by its absolute path beside this program and with
// the same arguments; returns only when that cannot be done.
int runCoreTier(char *argv[])
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        reportError(std::cerr,
                    "cannot find where velvane-chord is: " + std::string(std::strerror(errno)));
        return 1;
    }
    std::string path(self, static_cast<std::size_t>(length));
    path.erase(path.rfind('/') + 1);
    path += VELVANE_CORE_TIER;
    ::execv(path.c_str(), argv);
    reportError(std::cerr, "cannot start " + path + ": " + std::string(std::strerror(errno)));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine commandLine;
    if (!commandLine.read(argc, argv))
        return runCoreTier(argv);
    // The locale the Qt programs run in: QCoreApplication sets it from the environment.
    std::setlocale(LC_ALL, "");

    ChordOptions options;
    FindOptions find;
    if (const auto status =
            answerCommonOptions(commandLine.texts, options, find, std::cout, std::cerr))
        return *status;
    if (const auto status =
            runFindOrNeedFingerings(options, find, commandLine.fingerings, std::cout, std::cerr))
        return *status;
    std::ios::sync_with_stdio(false);
    return runNameCommand(options, commandLine.fingerings, std::cin, std::cout, std::cerr);
}
