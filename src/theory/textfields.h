#pragma once

// Splitting what people type into its fields: "x 3 2 0 1 0", "x-3-2-0-1-0", "E, A, D, G, B, E".
// The fingering, finger and tuning readers share it; each decides what separates its fields.

#include <string_view>
#include <vector>

// The blanks people leave around what they type: spaces, tabs and line ends.
inline constexpr std::string_view Blanks = " \t\r\n";

// text without the blanks at either end.
constexpr std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The runs of text between separators; separators in a row, at the start or at the end make no
// empty fields.
template<typename IsSeparator>
std::vector<std::string_view> splitFields(std::string_view text, IsSeparator isSeparator)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        std::size_t end = i;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        if (end > i)
            fields.push_back(text.substr(i, end - i));
        i = end;
    }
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
