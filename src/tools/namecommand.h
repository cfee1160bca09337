#pragma once

// velvane-chord's naming mode: each fingering text becomes one line with its classic name and
// its readings, best first (tab-separated, or a JSON object). Each program hands it the parsed
// options and the fingering texts in the order given; a "-" among them, or --stdin after them,
// stands for the lines of standard input, one fingering per line, answered as they come.

#include "chordsettings.h"

#include <iosfwd>
#include <string>
#include <vector>

// Answers the fingerings in order and stops at the first one it cannot read, saying why on err.
// Returns the exit status: 0 all named, 2 bad input, 1 when out could not be written.
int runNameCommand(const ChordOptions &options, const std::vector<std::string> &fingerings,
                   std::istream &in, std::ostream &out, std::ostream &err);
