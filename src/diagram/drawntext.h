#pragma once

// The one rule for text that leaves the program inside a picture or a file: a chord's name, a
// sheet's title, the titles and descriptions that SVG and PDF files carry. Names come from what
// users type and paste and from song files, so they may hold control characters, which no picture
// can show and XML 1.0 forbids (an SVG holding one opens in no reader), and lone UTF-16 halves.
// Every drawing and exporter hands such text through drawnText first; the name itself, as the
// window and the sheet keep it, stays as it was typed.

#include <QString>

// Tab, line feed and carriage return become blanks (a name is drawn on one line); every other
// control character (U+0000 to U+001F, U+007F to U+009F) and U+FFFE, U+FFFF are left out; half a
// surrogate pair becomes U+FFFD. Everything else stays as it is.
QString drawnText(const QString &text);
