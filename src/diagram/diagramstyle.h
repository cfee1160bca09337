#pragma once

// How a diagram looks. Classic is the 88 x 85 picture as Velvane has always drawn it. Song Sheet
// is the look of printed song books: bigger dots with the finger numbers in them (white on black)
// or under the strings, a barre as one rounded bar, the top fret as "5fr" beside the first row
// and the thick nut only when the diagram starts at fret 1. Left-handed mirrors the strings in
// either look: string 6 on the left. The window's View menu and velvane-chord's options choose a
// style; the drawing routine takes it with the diagram, and the window tests presses against the
// places that styledGeometry gives, so a press lands where the string is drawn.

#include "geometry.h"

struct DiagramStyle
{
    enum class Look { Classic, SongSheet };
    enum class FingerNumbers { InDots, UnderStrings };

    Look look = Look::Classic;
    FingerNumbers fingerNumbers = FingerNumbers::InDots; // Song Sheet only
    bool leftHanded = false;

    friend bool operator==(const DiagramStyle &, const DiagramStyle &) = default;
};

// Where the style draws the strings and the fret rows of a diagram whose classic places are
// `classic`: the song sheet's box lies three pixels of the 88 x 85 picture further right and
// higher up, and left-handed the strings change sides about the middle of the box.
DiagramGeometry styledGeometry(const DiagramGeometry &classic, const DiagramStyle &style);
