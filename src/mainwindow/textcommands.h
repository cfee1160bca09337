#pragma once

// The main window's fingerings as text: Edit > Copy as Text ("x32010\tCMaj"), Edit > Copy as
// ChordPro ("{define: CMaj base-fret 1 frets x 3 2 0 1 0}", with the fingers field once the user
// chose fingers) and Edit > Paste, which reads either form back. The window passes its fingering,
// its finger choices, the printed name and, for the fingers shown beside the choices, its
// instrument and capo; the text forms themselves are
// the theory library's (diagramtext.h). Paste only reads: the window puts what it returns in the
// diagram, so that a refused text leaves the diagram and the undo history as they were.

#include "diagramtext.h"
#include "instrument.h"

#include <QString>

#include <optional>

class QWidget;

void CopyAsText(const Fingering &fingering, const QString &printedName);
void CopyAsChordPro(const Fingering &fingering, const FingerChoices &fingers,
                    const QString &printedName, const Instrument &instrument = guitar(),
                    int capo = 0);

// The diagram the clipboard's text describes, with as many strings as the instrument has. Text
// longer than any diagram line is refused before it is read. On failure a warning box over owner
// says what was wrong (a fingering of another count of strings names both counts), and nothing
// is returned.
std::optional<DiagramText> PasteDiagram(QWidget *owner, const Instrument &instrument = guitar());
