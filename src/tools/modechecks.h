#pragma once

// What velvane-chord's drawing and sound modes check alike before they run: for the file-writing
// modes (--sheet, --song) the options of other modes that came with them, the diagram style, that
// no fingering is given and that -o names the file; the option values they share (--paper, whole
// numbers in a range); and how each reports a bad command line or a failure, so that a mistake
// reads the same whichever mode it is made in.

#include "sheetexport.h"

#include <QString>
#include <QStringList>

#include <iosfwd>
#include <optional>
#include <string>

class QCommandLineParser;
struct DiagramStyle;
struct SheetReading;
struct Song;

// The message on err, then the exit status: 2 bad input, 1 a failure to read or write.
int badInput(std::ostream &err, const QString &message);
int failed(std::ostream &err, const QString &message);

struct FileMode
{
    QString option; // "sheet"
    QString others; // the mode's own options, as the message names them: "--transpose and --capo"
    QStringList foreign; // other modes' options that mean nothing here
    QString output; // what -o is for: "the file to write"
};

// Nothing when the command line may go on to the mode; otherwise the exit status, the reason
// reported on err. Reads the diagram style into style.
std::optional<int> checkFileMode(const QCommandLineParser &parser, const FileMode &mode,
                                 const QStringList &positional, DiagramStyle &style,
                                 std::ostream &err);

// --paper a4 or letter (any case); paper is left alone when the option is not given.
bool readPaper(const QCommandLineParser &parser, Paper &paper, QString *error);

// --OPTION N, a whole number from lowest to highest; value is left alone when not given.
bool readNumber(const QCommandLineParser &parser, const QString &option, int lowest, int highest,
                int &value, QString *error);

// "FILE:LINE: reason" on err, for a line of the file read that could not be used.
void reportLine(std::ostream &err, const QString &file, int line, const std::string &reason);

// Reads the sheet or song file of the mode --OPTION, once it is sure the GUI application that
// drawing needs is running. Nothing on success; otherwise the exit status, the reason reported.
std::optional<int> readModeFile(const QString &option, const QString &file, SheetReading &reading,
                                Song &song, std::ostream &err);
