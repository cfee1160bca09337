/*
 * Turns fingering text into absolute frets and back, and moves absolute frets into and out of the
 * five-row box. Text is trimmed and checked for length, then tried as one character per string,
 * and only when that fails split into fields that readField checks one by one. The frets then go
 * to placeFrets with a top fret, which naturalTopFret can choose. Failures come back as an empty
 * optional, with the reason in the caller's string if one was passed.
 */
#include "fingeringtext.h"

#include "spelling.h"
#include "textfields.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// Text pasted from anywhere is refused before any work once it is longer than any fingering.
constexpr std::size_t LongestText = 64;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

// "-1" also means muted in some song-sheet files, so a "-" only separates fields in text that
// has no other separator ("x-3-2-0-1-0").
bool isMuted(std::string_view field)
{
    return field == "x" || field == "X" || field == "N" || field == "-1";
}

std::string quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

// Returns false so that readField can report and leave in one statement; the functions that return
// an optional ignore the result.
bool fail(std::string *error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// Writes fret only on success.
bool readField(std::string_view field, int16_t &fret, std::string *error)
{
    if (isMuted(field)) {
        fret = Fingering::Muted;
        return true;
    }
    int value = 0;
    // The first character is checked because from_chars would accept a minus sign: "-1" has
    // already been taken as muted, and "-5" must fail here.
    if (field.empty() || field[0] < '0' || field[0] > '9')
        return fail(error, quoted(field) + " is not a fret (a number, or x for a muted string)");
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses "3a", where from_chars stops after the 3, and the size check refuses
    // padded numbers such as "007".
    if (ec != std::errc() || end != field.data() + field.size() || field.size() > 2)
        return fail(error, quoted(field) + " is not a fret (a number, or x for a muted string)");
    if (value > MaxFret)
        return fail(error, "fret " + std::string(field) + " is beyond " + std::to_string(MaxFret));
    fret = static_cast<int16_t>(value);
    return true;
}

// The common form, one digit or x/X/N per string and nothing else, read directly: the same frets
// as the fields give, at a fraction of the cost, for tools that read fingerings by the million.
std::optional<AbsoluteFrets> compactFrets(std::string_view text, int strings)
{
    // The length alone decides whether this form can apply, so with six strings "101212" is read
    // as the frets 1 0 1 2 1 2, not as 10 12 12.
    if (text.size() != static_cast<std::size_t>(strings))
        return std::nullopt;
    AbsoluteFrets frets(strings, 0);
    for (std::size_t s = 0; s < text.size(); ++s) {
        const char c = text[s];
        if (c >= '0' && c <= '9')
            frets[s] = static_cast<int16_t>(c - '0');
        else if (c == 'x' || c == 'X' || c == 'N')
            frets[s] = Fingering::Muted;
        else
            return std::nullopt;
    }
    return frets;
}

} // namespace

std::optional<AbsoluteFrets> parseFrets(std::string_view text, std::string *error)
{
    return parseFrets(text, 6, error);
}

std::optional<AbsoluteFrets> parseFrets(std::string_view text, int strings, std::string *error)
{
    text = trimmed(text);
    if (text.empty()) {
        fail(error, "no fingering given");
        return std::nullopt;
    }
    if (text.size() > LongestText) {
        fail(error, "the text is too long to be a fingering");
        return std::nullopt;
    }
    // A failure here is not reported, since the text may still be valid as fields; the steps below
    // produce the message.
    if (auto frets = compactFrets(text, strings))
        return frets;

    // One space, tab or comma anywhere turns "-" into an ordinary character, so "-1 3 2 0 1 0"
    // mutes string 1 while "x-3-2-0-1-0" is split at the dashes.
    const bool spaced = std::any_of(text.begin(), text.end(), isSpace);
    const auto isSeparator = [spaced](char c) { return spaced ? isSpace(c) : c == '-'; };
    // Fields are found without allocating: a text is at most LongestText characters.
    std::array<std::string_view, LongestText> fields;
    std::size_t count = 0;
    forEachField(text, isSeparator, true,
                 [&fields, &count](std::string_view field) { fields[count++] = field; });
    if (count != static_cast<std::size_t>(strings)) {
        fail(error,
             quoted(text) + " gives " + std::to_string(count) + " strings, not "
                 + std::string(countWord(static_cast<std::size_t>(strings))));
        return std::nullopt;
    }

    AbsoluteFrets frets(strings, 0);
    for (std::size_t s = 0; s < frets.size(); ++s) {
        if (!readField(fields[s], frets[s], error))
            return std::nullopt;
    }
    return frets;
}

std::string formatFrets(const AbsoluteFrets &frets)
{
    // Muted is -1 and passes this test, so only a fret of 10 or more brings in the spaces. Without
    // them the digits of neighbouring frets would run together and could not be read back.
    const bool compact = std::all_of(frets.begin(), frets.end(), [](int16_t f) { return f <= 9; });
    std::string text;
    for (std::size_t s = 0; s < frets.size(); ++s) {
        if (!compact && s > 0)
            text += ' ';
        text += frets[s] == Fingering::Muted ? std::string("x") : std::to_string(frets[s]);
    }
    return text;
}

AbsoluteFrets absoluteFrets(const Fingering &fingering)
{
    AbsoluteFrets frets(fingering.Strings, 0);
    for (int s = 1; s <= fingering.Strings; ++s) {
        const int16_t v = fingering.Frets[s];
        // Row 1 is the top fret itself, hence the - 1: row 3 at top fret 5 is fret 7. Muted and
        // open do not depend on the top fret and pass through unchanged.
        frets[s - 1] = v >= 1 ? static_cast<int16_t>(fingering.TopFret + v - 1) : v;
    }
    return frets;
}

int16_t naturalTopFret(const AbsoluteFrets &frets)
{
    int16_t lowest = 0, highest = 0;
    for (int16_t f : frets) {
        if (f < 1)
            continue;
        lowest = lowest == 0 ? f : std::min(lowest, f);
        highest = std::max(highest, f);
    }
    // With no string pressed, highest is still 0 and the answer is 1.
    if (highest <= Fingering::Rows)
        return 1;
    // For x 10 12 12 11 10 this is 10. A lone fret 28 gives 24, which puts it in row 5. The result
    // need not fit every fret: 3 and 9 together give 3, and placeFrets then refuses the 9.
    return std::min<int16_t>(lowest, Fingering::MaxTopFret);
}

std::optional<Fingering> placeFrets(const AbsoluteFrets &frets, int16_t topFret, std::string *error)
{
    if (topFret < Fingering::MinTopFret || topFret > Fingering::MaxTopFret) {
        fail(error, "top fret " + std::to_string(topFret) + " is outside 1..24");
        return std::nullopt;
    }
    Fingering fingering;
    fingering.TopFret = topFret;
    fingering.SetStrings(static_cast<int16_t>(frets.size()));
    for (int s = 1; s <= fingering.Strings; ++s) {
        const int16_t f = frets[s - 1];
        if (f < 1) {
            fingering.Frets[s] = f < 0 ? Fingering::Muted : Fingering::Open;
            continue;
        }
        // The inverse of absoluteFrets: fret 12 at top fret 10 is row 3. One fret outside the rows
        // fails the whole fingering, so no caller gets a partly filled box.
        const int row = f - topFret + 1;
        if (row < 1 || row > Fingering::Rows) {
            fail(error,
                 "fret " + std::to_string(f) + " does not fit the five rows from fret "
                     + std::to_string(topFret));
            return std::nullopt;
        }
        fingering.Frets[s] = static_cast<int16_t>(row);
    }
    return fingering;
}
