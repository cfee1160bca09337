#pragma once

// The options that every mode of velvane-chord shares (chordsettings.h), as the Qt programs
// declare them on their QCommandLineParser (addChordOptions) and collect them, once the command
// line is parsed, for readChordOptions to check; and Qt's own options, which no mode takes.

#include "chordsettings.h"

#include <QString>
#include <QStringList>

class QCommandLineParser;

void addChordOptions(QCommandLineParser &parser);

// The shared options' values as the parser holds them.
ChordOptionTexts chordOptionTexts(const QCommandLineParser &parser);

// --list-instruments was given.
bool isListInstruments(const QCommandLineParser &parser);

// A value as given, and the whole number that QString::toInt reads in it.
NumberText numberText(const QString &text);

// The first of Qt's own command-line options (-platform xcb, -display :0, --reverse, -style ...)
// in the arguments before "--", as given; empty when there is none. velvane-chord takes none of
// them in any mode. The tool's own --style is no Qt option.
QString qtOptionIn(const QStringList &arguments);
