#pragma once

// --find and its options (findcommand.h), as the Qt programs declare them on their
// QCommandLineParser (addFindOptions) and collect them, once the command line is parsed, for
// readFindOptions to check.

#include "findcommand.h"

class QCommandLineParser;

void addFindOptions(QCommandLineParser &parser);

// --find's and its options' values as the parser holds them.
FindOptionTexts findOptionTexts(const QCommandLineParser &parser);
