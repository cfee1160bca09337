#pragma once

// Moving chord symbols and keys by semitones, spelled as the new key spells its notes: in F the
// chord a semitone above A is Bb, in E it is A#... A song's lyrics, its {define} names and its
// {key} are transposed through here (Sheet > Transpose, velvane-chord --song --transpose, a
// file's {transpose} and the shapes played behind a capo). Only the root and the bass of a symbol
// change; its suffix stays as the song wrote it ("Am7(b5)" stays "...m7(b5)").

#include "spelling.h"

#include <optional>
#include <string>
#include <string_view>

struct MusicalKey
{
    PitchClass tonic = 3; // C
    bool minor = false;

    friend bool operator==(const MusicalKey &, const MusicalKey &) = default;
};

// "C", "Eb", "F#m", "Bbmin", "am"; nothing for any other text.
std::optional<MusicalKey> parseKey(std::string_view text);

// The key as key signatures name it: Db rather than C#, F# rather than Gb, Ebm rather than D#m.
std::string keyName(const MusicalKey &key);

MusicalKey transposeKey(const MusicalKey &key, int semitones);

// How the key writes its black keys: flats in F, Bb, Eb, Ab, Db and Dm, Gm, Cm, Fm, Bbm, Ebm,
// sharps in G, D, A, E, B, F# and Em, Bm, F#m, C#m, G#m; as charts usually do in C and Am and
// without a key.
Spelling keySpelling(const std::optional<MusicalKey> &key);

// The symbol moved by semitones, the root and bass spelled with `spelling` (the bass by its
// interval above the root with Spelling::Charts). Nothing when the symbol is no chord that
// parseChordSymbol reads; such a symbol is left as written.
std::optional<std::string> transposeSymbol(std::string_view symbol, int semitones,
                                           Spelling spelling);
