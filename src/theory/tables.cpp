#include "tables.h"

int16_t GetNoteIndex(std::string_view NoteName)
{
    // Naming asks this a dozen times per press: the first letter leaves one candidate of each
    // length, which is then compared whole, so the result is that of an exact search of Notes.
    if (NoteName.empty())
        return 0;
    int16_t candidate = 0;
    if (NoteName.size() == 1) {
        switch (NoteName[0]) {
        case 'A': candidate = 1; break;
        case 'B': candidate = 3; break;
        case 'C': candidate = 4; break;
        case 'D': candidate = 6; break;
        case 'E': candidate = 8; break;
        case 'F': candidate = 9; break;
        case 'G': candidate = 11; break;
        default: return 0;
        }
    } else {
        switch (NoteName[0]) {
        case 'A': candidate = 2; break;
        case 'C': candidate = 5; break;
        case 'D': candidate = 7; break;
        case 'F': candidate = 10; break;
        case 'G': candidate = 12; break;
        default: return 0;
        }
    }
    return Notes[candidate] == NoteName ? candidate : 0;
}
