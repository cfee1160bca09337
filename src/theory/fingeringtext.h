#pragma once

// Fingerings as chord charts write them: absolute frets from string 1 (the lowest) to the last,
// "x" for a muted string and 0 for an open one, "x32010", or with separators once a fret has two
// digits, "x 10 12 12 11 10". The command-line tool reads fingerings given this way, the window
// copies and pastes them, and song-sheet files hold them; each turns the text into AbsoluteFrets
// and places those in the five-row box by choosing a top fret (placeFrets).

#include "fingering.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Element s - 1 is string s: -1 muted, 0 open, 1..MaxFret the fret pressed. Six strings unless
// made for another count.
using AbsoluteFrets = PerString<int16_t>;

// The highest fret the box can show: top fret 24 plus four more rows.
inline constexpr int16_t MaxFret = Fingering::MaxTopFret + Fingering::Rows - 1;

// Reads the frets of `strings` strings (six unless given). Either as many characters without separators, each a digit or x/X/N ("x32010"),
// or six fields separated by spaces, tabs or commas ("x 10 12 12 11 10"), or by "-" alone
// ("x-3-2-0-1-0"); a field "-1" also mutes a string.
// On failure returns nothing and, when error is given, says what was wrong, quoting the text.
std::optional<AbsoluteFrets> parseFrets(std::string_view text, std::string *error = nullptr);
std::optional<AbsoluteFrets> parseFrets(std::string_view text, int strings, std::string *error);

// "x32010" when every fret is 9 or less, otherwise the fields separated by single spaces.
std::string formatFrets(const AbsoluteFrets &frets);

// The absolute frets a fingering shows in its box.
AbsoluteFrets absoluteFrets(const Fingering &fingering);

// The top fret a chart fingering is read at: 1 when every pressed fret fits the first five rows,
// otherwise the lowest pressed fret (at most 24).
int16_t naturalTopFret(const AbsoluteFrets &frets);

// Puts the frets in the box that starts at topFret. Fails, saying why, when topFret is outside
// 1..24 or a pressed fret lies outside the five rows from topFret.
std::optional<Fingering> placeFrets(const AbsoluteFrets &frets, int16_t topFret,
                                    std::string *error = nullptr);
