/*
 * Turns a suffix into its row index by a linear, case-sensitive scan: "m7" gives 4.
 */
#include "vocabulary.h"

std::optional<uint8_t> chordTypeWithSuffix(std::string_view suffix)
{
    for (std::size_t t = 0; t < ChordVocabulary.size(); ++t) {
        if (ChordVocabulary[t].suffix == suffix)
            return static_cast<uint8_t>(t);
    }
    return std::nullopt;
}
