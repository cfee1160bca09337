#pragma once

// What Export Image... does with the name typed in its save dialog when the name's extension is
// not the chosen format's. The export command hands in the chosen path and format and gets back
// a verdict: write as it is, offer the format the extension names, correct the name, or refuse an
// extension of a picture format this dialog does not write. No dialog is shown here.

#include "diagramexport.h"

#include <QString>

struct ExportName
{
    enum class Verdict {
        Fits, // the extension is the chosen format's
        OtherFormat, // it names another format the dialog writes: `named`
        Unknown, // no picture format: the chosen one's extension is appended
        Unwritable, // a picture format the dialog does not write (BMP, JPEG...)
    };
    Verdict verdict = Verdict::Fits;
    ImageFormat named = ImageFormat::Png; // for OtherFormat
    QString corrected; // the path with the chosen format's extension, for all but Fits/Unwritable
    QString extension; // the extension as typed, without the dot
};

ExportName judgeExportName(const QString &path, ImageFormat chosen);
