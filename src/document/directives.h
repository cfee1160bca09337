#pragma once

// The pieces of a ChordPro directive, "{name: value}", as the file readers split them: the name
// ends at a colon or a blank, and the value is what follows, trimmed, the colon dropped. Names and
// keys compare without case (ASCII only).

#include "textfields.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

inline std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct DirectiveParts
{
    std::string_view name; // as written
    std::string_view value;
};

// body: what stands between the braces.
inline DirectiveParts splitDirective(std::string_view body)
{
    std::size_t end = 0;
    while (end < body.size() && body[end] != ':' && !isBlank(body[end]))
        ++end;
    std::string_view value = trimmed(body.substr(end));
    if (!value.empty() && value.front() == ':')
        value = trimmed(value.substr(1));
    return {body.substr(0, end), value};
}
