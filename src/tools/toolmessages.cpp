/*
 * Formats the tool's messages and its JSON strings. The usage and fingering reports both end in
 * reportError, so the program's name and the escaping of control characters are applied in one
 * place.
 */
#include "toolmessages.h"

#include <ostream>

void reportError(std::ostream &err, const std::string &message)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string line = "velvane-chord: ";
    for (const char ch : message) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass as control
        // characters; as unsigned they go through unchanged. A newline becomes \x0a, which keeps
        // the message on one line.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            line += "\\x";
            line += hex[c >> 4];
            line += hex[c & 0xF];
        } else {
            line += ch;
        }
    }
    err << line << '\n' << std::flush;
}

int reportUsageError(std::ostream &err, const std::string &message)
{
    reportError(err, message);
    err << "Try 'velvane-chord --help' for more information." << std::endl;
    return 2;
}

void reportBadFingering(std::ostream &err, const std::string &text, const std::string &error)
{
    const std::string what = quotedArgument(text);
    // The reader's message may quote the whole text already.
    reportError(err, (error.starts_with(what) ? "" : what + ": ") + error);
}

std::string quotedArgument(const std::string &text)
{
    constexpr std::size_t Shown = 64;
    // 64 bytes are shown whole; with 65, the first 64 are followed by the closing quote and the
    // dots.
    if (text.size() > Shown)
        return '"' + text.substr(0, Shown) + "\"...";
    return '"' + text + '"';
}

std::string jsonString(const std::string &text)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                json += "\\u00";
                json += hex[(c >> 4) & 0xF];
                json += hex[c & 0xF];
            } else {
                json += c;
            }
        }
    }
    return json + '"';
}
