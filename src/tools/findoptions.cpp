/*
 * Declares --find and its companions on the Qt parser and, after the parse, collects them as
 * FindOptionTexts. It uses the same constants for both steps and numberText from chordoptions.h
 * for the numeric values. Ranges, words and the need for --find itself are left to
 * readFindOptions.
 */
#include "findoptions.h"

#include "chordoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// Used both to declare and to look up, so a renamed option stays consistent between addFindOptions
// and findOptionTexts.
const QString Find = QStringLiteral("find");
const QString Bass = QStringLiteral("bass");
const QString Limit = QStringLiteral("limit");
const QString Near = QStringLiteral("near");
const QString Movable = QStringLiteral("movable");
const QString MaxDifficulty = QStringLiteral("max-difficulty");

} // namespace

// Has to run before the parse, as the parser rejects options it does not know. The parser does not
// tie these options to --find; that "With --find" holds is checked later.
void addFindOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {Find, QStringLiteral("List the fingerings of chord NAME."), QStringLiteral("NAME")});
    parser.addOption(
        {Bass, QStringLiteral("With --find: the lowest note."), QStringLiteral("NOTE")});
    parser.addOption({Limit, QStringLiteral("With --find: list at most N."), QStringLiteral("N")});
    parser.addOption({Near,
                      QStringLiteral("With --find: only fingerings whose lowest fret is within two "
                                     "of fret N."),
                      QStringLiteral("N")});
    // No value name, so this is a flag: a word after --movable is not taken as its value but
    // counts as a positional argument.
    parser.addOption(
        {Movable, QStringLiteral("With --find: only fingerings without open strings.")});
    parser.addOption({MaxDifficulty,
                      QStringLiteral("With --find: only fingerings no harder than WORD (easy, "
                                     "medium or hard)."),
                      QStringLiteral("WORD")});
}

// Fields stay unset for options not given, which is how readFindOptions knows what to check and
// whether something was asked for without --find.
FindOptionTexts findOptionTexts(const QCommandLineParser &parser)
{
    FindOptionTexts texts;
    if (parser.isSet(Find))
        texts.chord = parser.value(Find).toStdString();
    if (parser.isSet(Bass))
        texts.bass = parser.value(Bass).toStdString();
    // Carries the text beside the number, so "--limit abc" arrives with no number but can still be
    // quoted in the error.
    if (parser.isSet(Limit))
        texts.limit = numberText(parser.value(Limit));
    if (parser.isSet(Near))
        texts.near = numberText(parser.value(Near));
    texts.movable = parser.isSet(Movable);
    // The word goes on as typed, without the lower-case copy that --spelling carries, so any
    // handling of case is up to parseDifficulty.
    if (parser.isSet(MaxDifficulty))
        texts.maxDifficulty = parser.value(MaxDifficulty).toStdString();
    return texts;
}
