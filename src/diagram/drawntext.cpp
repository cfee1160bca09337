/*
 * Sorts each UTF-16 unit of a text into one of four fates, in a first pass that looks for anything
 * to change and a second that builds the changed copy. Both passes ask fateOf, so they always
 * agree.
 */
#include "drawntext.h"

namespace {

enum class Fate { Keep, Blank, Drop, Replace };

Fate fateOf(const QString &text, qsizetype i)
{
    const char16_t c = text.at(i).unicode();
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return Fate::Blank;
    // Tab, line feed and carriage return also lie below 0x20, so they must be caught before this
    // test.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF)
        return Fate::Drop;
    // The neighbour decides: D83D DE00 keeps both halves, D83D alone or last is replaced.
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? Fate::Keep : Fate::Replace;
    if (QChar::isLowSurrogate(c))
        return i > 0 && text.at(i - 1).isHighSurrogate() ? Fate::Keep : Fate::Replace;
    return Fate::Keep;
}

// Whether drawnText would change nothing, as it does for almost every name.
bool isDrawnText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (fateOf(text, i) != Fate::Keep)
            return false;
    }
    return true;
}

} // namespace

QString drawnText(const QString &text)
{
    if (isDrawnText(text))
        return text;
    QString drawn;
    // Each unit adds at most one, so the text never outgrows this.
    drawn.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (fateOf(text, i)) {
        case Fate::Keep:
            drawn += text.at(i);
            break;
        case Fate::Blank:
            drawn += u' ';
            break;
        case Fate::Replace:
            drawn += QChar(QChar::ReplacementCharacter);
            break;
        case Fate::Drop:
            break;
        }
    }
    return drawn;
}
