#pragma once

// How a diagram looks. Classic is the 88 x 85 picture as Velvane has always drawn it. Song Sheet
// is the look of printed song books: bigger dots with the finger numbers in them (white on black)
// or under the strings, a barre as one rounded bar, the top fret as "5fr" beside the first row
// and the thick nut only when the diagram starts at fret 1. Left-handed mirrors the strings in
// either look: string 6 on the left. The window's View menu and velvane-chord's options choose a
// style; the drawing routine takes it with the diagram, and the window tests presses against the
// places that styledGeometry gives, so a press lands where the string is drawn.
//
// The dots can say more than where a finger goes (dotLabels): the fingers (the song sheet's
// numbers; the classic look shows none), the notes, the intervals from the root, or nothing. With
// notes or intervals the classic look draws its dots as large as the song sheet's to hold them.
// markRoot draws the root's dots as rings (white, with a black edge) in any look and label kind.
// The defaults draw what Velvane has always drawn.

#include "dotlabels.h"
#include "geometry.h"

struct DiagramStyle
{
    enum class Look { Classic, SongSheet };
    enum class FingerNumbers { InDots, UnderStrings };

    Look look = Look::Classic;
    FingerNumbers fingerNumbers = FingerNumbers::InDots; // Song Sheet only
    bool leftHanded = false;
    DotLabels dotLabels = DotLabels::Fingers;
    bool markRoot = false;

    friend bool operator==(const DiagramStyle &, const DiagramStyle &) = default;
};

// Where the style draws the strings and the fret rows of a diagram whose classic places are
// `classic`: the song sheet's box lies three pixels of the 88 x 85 picture further right and
// higher up, and left-handed the strings change sides about the middle of the box.
DiagramGeometry styledGeometry(const DiagramGeometry &classic, const DiagramStyle &style);
