#pragma once

// Splitting what people type into its fields: "x 3 2 0 1 0", "x-3-2-0-1-0", "E, A, D, G, B, E".
// The fingering, finger and tuning readers share it; each decides what separates its fields.

#include <algorithm>
#include <string_view>
#include <vector>

// The blanks people leave around what they type: spaces, tabs and line ends.
inline constexpr std::string_view Blanks = " \t\r\n";

constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// text without the blanks at either end.
constexpr std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Calls field(text) for each run of text between separators; separators in a row, at the start or
// at the end make no empty fields. Without a separator in the text and with `characters`, each
// character is a field ("x32010").
template<typename IsSeparator, typename Field>
void forEachField(std::string_view text, IsSeparator isSeparator, bool characters, Field field)
{
    if (characters && std::none_of(text.begin(), text.end(), isSeparator)) {
        for (std::size_t i = 0; i < text.size(); ++i)
            field(text.substr(i, 1));
        return;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        std::size_t end = i;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        if (end > i)
            field(text.substr(i, end - i));
        i = end;
    }
}

// The runs of text between separators, as forEachField finds them.
template<typename IsSeparator>
std::vector<std::string_view> splitFields(std::string_view text, IsSeparator isSeparator)
{
    std::vector<std::string_view> fields;
    forEachField(text, isSeparator, false, [&fields](std::string_view f) { fields.push_back(f); });
    return fields;
}

// As splitFields, but text with no separator at all is read one character per field ("x32010").
template<typename IsSeparator>
std::vector<std::string_view> splitFieldsOrCharacters(std::string_view text,
                                                      IsSeparator isSeparator)
{
    for (const char c : text) {
        if (isSeparator(c))
            return splitFields(text, isSeparator);
    }
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < text.size(); ++i)
        fields.push_back(text.substr(i, 1));
    return fields;
}
