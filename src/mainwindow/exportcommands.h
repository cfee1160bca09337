#pragma once

// The main window's print-quality ways of handing the diagram on: File > Export Image... and
// Chord > Copy as Vector. The window passes what picChord shows (its ChordDiagram), and for Export
// also its dialog component CD1 and the current ChordName, which names the file as Save Image
// As... does. Export remembers the format and size chosen last, in memory, until the program
// ends; the files come from the diagram library.

#include "exportdialog.h"

#include <QString>

class CommonDialog;
class QWidget;

class ExportCommands
{
public:
    // Shows the export dialog with the last choice, then CD1 for the chosen format, proposing
    // "Chord" + ChordName with the format's extension, and saves through SaveWithDialog. A cancel
    // in the export dialog keeps the last choice. A typed name whose extension names another
    // format asks which the user meant (that format, or the name corrected); an unknown one gets
    // the format's extension appended; a picture format this dialog cannot write is refused.
    void ExportImage(QWidget *owner, CommonDialog &CD1, const ChordDiagram &diagram,
                     const QString &ChordName);

    const ExportChoice &choice() const { return m_choice; }
    void setChoice(const ExportChoice &choice) { m_choice = choice; }

    // Empties the clipboard, then puts the diagram on it as SVG (image/svg+xml) and as a picture
    // four times the 88 x 85 one (image/png and whatever picture formats the system offers).
    static void CopyAsVector(const ChordDiagram &diagram);

private:
    bool followName(QWidget *owner, QString &path, ExportChoice &choice);

    ExportChoice m_choice;
};
