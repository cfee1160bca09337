/*
 * Turns one define line into a ChordDefinition and back into text. parseDefine peels off the
 * braces and the directive, has tokenize split the rest into words, takes the first word as the
 * name, and then reads fields, each a keyword with the words up to the next one. The finger values
 * wait until the whole line is read, because their count is checked against the strings that
 * "frets" set. The helpers report failure through fail and may leave a half-filled result, which
 * parseDefine drops. formatDefine quotes a name only where tokenize and isKeyword would otherwise
 * misread it, so the two directions have to change together.
 */
#include "chordpro.h"

#include "directives.h"
#include "spelling.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace {

struct Token
{
    // The word without its quotes. The flag below remembers them, since a quoted word is never
    // taken for a keyword.
    std::string text;
    bool quoted = false;
};

// Always returns false, so that a bool reader can report and give up in one statement. A null
// error drops the message.
bool fail(std::string *error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// Blank-separated words; "..." or '...' keeps blanks inside one word.
bool tokenize(std::string_view text, std::vector<Token> &tokens, std::string *error)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        Token token;
        // A quote counts only at the start of a word: D'7 is one word, quote and all.
        if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            const auto end = text.find(quote, i + 1);
            if (end == std::string_view::npos)
                return fail(error, "a quote is not closed");
            token.text = std::string(text.substr(i + 1, end - i - 1));
            token.quoted = true;
            // The next word may begin right after the closing quote, so "Am"7 gives two words, Am
            // and 7.
            i = end + 1;
        } else {
            const auto start = i;
            while (i < text.size() && !isBlank(text[i]))
                ++i;
            token.text = std::string(text.substr(start, i - start));
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

bool readNumber(const std::string &text, int &value)
{
    // from_chars would accept a minus sign, so the first character must be a digit. Three digits
    // at most keep the value at 999 or less, which fits the int16_t fields it is stored in.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || text.size() > 3)
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters make it no number: "3a" stops at the a and is refused, though value then
    // already holds 3.
    return ec == std::errc() && end == text.data() + text.size();
}

bool isKeyword(const Token &token)
{
    if (token.quoted)
        return false;
    // A word missing here would be read as a value of the field before it, so the fields that
    // parseDefine ignores are listed too.
    static constexpr std::string_view Keywords[] = {
        "base-fret", "frets", "fingers", "keys", "copy", "copyall", "display", "format", "diagram",
    };
    const std::string word = lowered(token.text);
    return std::find(std::begin(Keywords), std::end(Keywords), word) != std::end(Keywords);
}

bool readFrets(const std::vector<std::string> &values, int strings, Fingering &fingering,
               std::string *error)
{
    // AnyStrings is 0, so it needs its own range check before the exact comparison below.
    if (strings == AnyStrings
        && (values.size() < std::size_t(MinStrings) || values.size() > std::size_t(MaxStrings)))
        return fail(error,
                    "\"frets\" gives " + std::to_string(values.size()) + " strings, not 4 to 8");
    if (strings != AnyStrings && values.size() != std::size_t(strings))
        return fail(error,
                    "\"frets\" gives " + std::to_string(values.size()) + " strings, not "
                        + std::string(countWord(std::size_t(strings))));
    // The loop runs to this count. Frets is indexed from 1 and values from 0.
    fingering.SetStrings(static_cast<int16_t>(values.size()));
    for (int s = 1; s <= fingering.Strings; ++s) {
        const std::string &v = values[s - 1];
        int position = 0;
        if (v == "x" || v == "X" || v == "N" || v == "-1") {
            fingering.Frets[s] = Fingering::Muted;
        } else if (readNumber(v, position)) {
            // Positions count from the top fret, so the limit is the same for any base-fret, and
            // "base-fret" may stand before or after "frets".
            if (position > Fingering::Rows)
                return fail(error, "fret position " + v + " lies beyond the five rows");
            fingering.Frets[s] = static_cast<int16_t>(position);
        } else {
            return fail(error, "\"" + v + "\" is not a fret position");
        }
    }
    return true;
}

bool readFingers(const std::vector<std::string> &values, int strings, Fingers &fingers,
                 std::string *error)
{
    // Here strings is the count that "frets" gave, never AnyStrings.
    if (values.size() != std::size_t(strings))
        return fail(error,
                    "\"fingers\" gives " + std::to_string(values.size()) + " strings, not "
                        + std::string(countWord(std::size_t(strings))));
    fingers = noFingers(strings);
    for (std::size_t s = 0; s < fingers.size(); ++s) {
        const auto finger = readFinger(values[s]);
        if (!finger)
            return fail(error, "\"" + values[s] + "\" is not a finger (1 to 4, T, or 0 for none)");
        fingers[s] = *finger;
    }
    return true;
}

// A name that reads as a keyword ("frets") would leave the chord without one.
bool needsQuotes(const std::string &name)
{
    // The name is tested as an unquoted word. An empty one would vanish from the line and leave
    // base-fret standing in the name's place.
    return name.empty() || isKeyword({name, false})
        || std::any_of(name.begin(), name.end(), [](char c) {
               return isBlank(c) || c == '"' || c == '\'' || c == '{' || c == '}';
           });
}

// A word that holds both kinds of quote cannot be quoted, but reads as it is when it holds no
// blank and does not begin with a quote.
bool readsUnquoted(const std::string &name)
{
    // Braces need no check, since parseDefine removes only the outermost pair of the line.
    return !name.empty() && name.front() != '"' && name.front() != '\'' && !isKeyword({name, false})
        && std::none_of(name.begin(), name.end(), isBlank);
}

} // namespace

std::optional<ChordDefinition> parseDefine(std::string_view line, std::string *error,
                                           DefineForms forms)
{
    return parseDefine(line, 6, error, forms);
}

std::optional<ChordDefinition> parseDefine(std::string_view line, int strings, std::string *error,
                                           DefineForms forms)
{
    const bool lenient = forms == DefineForms::OtherPrograms;
    const auto first = line.find_first_not_of(" \t\r\n");
    const auto last = line.find_last_not_of(" \t\r\n");
    // A lone "{" fails the last test, so past this point last is greater than first and the length
    // below cannot wrap around.
    if (first == std::string_view::npos || line[first] != '{' || line[last] != '}') {
        fail(error, "not a {define: ...} line");
        return std::nullopt;
    }
    std::string_view body = line.substr(first + 1, last - first - 1);

    std::size_t nameEnd = 0;
    while (nameEnd < body.size() && body[nameEnd] != ':' && !isBlank(body[nameEnd]))
        ++nameEnd;
    const std::string directive = lowered(body.substr(0, nameEnd));
    if (directive != "define" && directive != "chord" && directive != "define-guitar"
        && directive != "chord-guitar") {
        fail(error, "\"{" + std::string(body.substr(0, nameEnd)) + "}\" is not a chord definition");
        return std::nullopt;
    }
    body.remove_prefix(nameEnd);
    // The colon may stand apart from the directive, as in "{define : Am7 ...}".
    const auto colon = body.find_first_not_of(" \t");
    const bool colonAfterDirective = colon != std::string_view::npos && body[colon] == ':';
    if (colonAfterDirective)
        body.remove_prefix(colon + 1);

    std::vector<Token> tokens;
    if (!tokenize(body, tokens, error))
        return std::nullopt;
    // A bare keyword in first place means that the name was left out; a quoted "frets" is accepted
    // as a name.
    if (tokens.empty() || isKeyword(tokens.front())) {
        fail(error, "the chord has no name");
        return std::nullopt;
    }

    ChordDefinition definition;
    definition.name = tokens.front().text;
    // Older songbook programs write "{define Am7: ...}": the colon that the directive lacks
    // stands after the name. After "{define:" a colon ends the name itself ("title:").
    if (lenient && !colonAfterDirective && !tokens.front().quoted && definition.name.size() > 1
        && definition.name.back() == ':')
        definition.name.pop_back();
    bool haveFrets = false;
    // Unset means no "fingers" field. An empty list means the keyword stood without values, which
    // fails the count check later.
    std::optional<std::vector<std::string>> fingerValues;
    for (std::size_t i = 1; i < tokens.size();) {
        // Only the word right after the name can fail here, because the inner loop below always
        // stops on a keyword: "{define: Am 7 frets ...}" reports 7.
        if (!isKeyword(tokens[i])) {
            fail(error, "\"" + tokens[i].text + "\" is not understood");
            return std::nullopt;
        }
        const std::string key = lowered(tokens[i].text);
        std::vector<std::string> values;
        for (++i; i < tokens.size() && !isKeyword(tokens[i]); ++i)
            values.push_back(tokens[i].text);

        if (key == "base-fret") {
            int base = 0;
            const bool read = values.size() == 1 && readNumber(values.front(), base);
            if (read && base == 0 && lenient)
                base = Fingering::MinTopFret;
            // A missing value, several values and a word that is no number all leave read false
            // and get the same message.
            if (!read || base < Fingering::MinTopFret || base > Fingering::MaxTopFret) {
                fail(error, "base-fret must be one number from 1 to 24");
                return std::nullopt;
            }
            definition.fingering.TopFret = static_cast<int16_t>(base);
        } else if (key == "frets") {
            if (!readFrets(values, strings, definition.fingering, error))
                return std::nullopt;
            haveFrets = true;
        } else if (key == "fingers") {
            fingerValues = std::move(values);
        }
        // keys, copy, display and the like describe other instruments or the look of the
        // diagram; they change nothing that can be drawn here.
    }
    // Only a name standing alone qualifies: "Am7 base-fret 1" still fails for want of frets. The
    // caller must look at hasFrets before it uses the fingering.
    if (!haveFrets && lenient && tokens.size() == 1) {
        definition.hasFrets = false;
        return definition;
    }
    if (!haveFrets) {
        fail(error, "no \"frets\" are given");
        return std::nullopt;
    }
    // Read once the frets have said how many strings there are, wherever "fingers" stood.
    if (fingerValues) {
        Fingers fingers;
        if (!readFingers(*fingerValues, definition.fingering.Strings, fingers, error))
            return std::nullopt;
        definition.fingers = fingers;
    }
    return definition;
}

// hasFrets is not looked at: the caller must have filled in the fingering.
std::string formatDefine(const ChordDefinition &definition)
{
    std::string name = definition.name;
    const bool bothQuotes =
        name.find('"') != std::string::npos && name.find('\'') != std::string::npos;
    if (needsQuotes(name) && !(bothQuotes && readsUnquoted(name))) {
        const char quote = name.find('"') == std::string::npos ? '"' : '\'';
        // Changes something only when the name holds both kinds of quote. It is then wrapped in
        // single quotes, and those inside become double ones, as tokenize would end the name at
        // the first single quote.
        std::replace(name.begin(), name.end(), quote, quote == '"' ? '\'' : '"');
        name = quote + name + quote;
    }
    std::string text = "{define: " + name + " base-fret "
        + std::to_string(definition.fingering.TopFret) + " frets";
    for (int s = 1; s <= definition.fingering.Strings; ++s) {
        // Written from string 1 upwards and relative to TopFret, the order and base that readFrets
        // expects.
        const int16_t v = definition.fingering.Frets[s];
        text += v < 0 ? std::string(" x") : ' ' + std::to_string(v);
    }
    // Fingers that are all '0' are still written, which keeps them distinct from a diagram that
    // has no fingers field.
    if (definition.fingers) {
        text += " fingers";
        for (char f : *definition.fingers) {
            text += ' ';
            text += f;
        }
    }
    return text + '}';
}
