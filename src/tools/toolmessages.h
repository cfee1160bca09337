#pragma once

// How velvane-chord talks about failures: one line on standard error, after the program's name,
// quoting the arguments it could not use; and how it writes text into JSON output. Every mode and
// the argument parsing report through here.

#include <iosfwd>
#include <string>

// "velvane-chord: " and the message, with control characters written as \xHH so that text
// quoted from the command line cannot act on the terminal.
void reportError(std::ostream &err, const std::string &message);

// A bad command line: the message, then where to read how to use the tool. Returns 2, the exit
// status of bad input.
int reportUsageError(std::ostream &err, const std::string &message);

// A fingering that could not be read: the text quoted, cut short when it is long, and the reason.
void reportBadFingering(std::ostream &err, const std::string &text, const std::string &error);

// The argument in double quotes, cut short after 64 characters ("...").
std::string quotedArgument(const std::string &text);

// text as a JSON string, quotes included.
std::string jsonString(const std::string &text);
