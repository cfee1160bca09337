#include "tables.h"

int16_t GetNoteIndex(std::string_view NoteName)
{
    // Naming asks this a dozen times per press: the first letter leaves one candidate of each
    // length, which is then compared whole, so the result is that of an exact search of Notes.
    if (NoteName.empty() || NoteName[0] < 'A' || NoteName[0] > 'G')
        return 0;
    static constexpr int16_t natural[7] = {1, 3, 4, 6, 8, 9, 11}; // "A", "B", … "G"
    static constexpr int16_t sharp[7] = {2, 0, 5, 7, 0, 10, 12}; // "A#/B-", none for B, …
    const int16_t candidate = (NoteName.size() == 1 ? natural : sharp)[NoteName[0] - 'A'];
    return candidate != 0 && Notes[candidate] == NoteName ? candidate : 0;
}
