/*
 * Checks that parseChordSymbol() and symbol() fit together. One table of accepted texts is parsed
 * and written back in chart spelling, so different ways of writing a chord must end in the same
 * text. A second table holds texts that must be refused, with a part of the message they must
 * give. The last test goes the other way: it builds readings from numbers, writes them with
 * symbol() and parses the result, which also covers spellings the tables leave out.
 */
#include "chordsymbol.h"
#include "readings.h"
#include "spelling.h"
#include "vocabulary.h"

#include <QTest>

#include <string>

namespace {

// "C#m7b5/E" with chart spelling, as the tests write the expected reading.
QString written(const Reading &reading)
{
    // Chart spelling gives a pitch one name however it was typed: "A#" comes back as "Bb" and
    // "Db/F" as "C#/F". The expected column has to use these names.
    return QString::fromStdString(symbol(reading, Spelling::Charts));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no test
// itself: it fills the rows for the slot of the same name, which then runs once for a row.
class tst_ChordSymbol : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void everySymbolReadsBack();
};

void tst_ChordSymbol::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading"); // as symbol() writes it, chart spelling

    const struct
    {
        const char *text, *reading;
    } rows[] = {
        {"F#m7b5", "F#m7b5"},
        {"Bb", "Bb"},
        {"C/E", "C/E"},
        {"Dsus2", "Dsus2"},
        {"Am7/G", "Am7/G"},
        {"C6/9", "C6/9"},
        {"C6/9/E", "C6/9/E"},
        {"Ebmaj7", "Ebmaj7"},
        {"A#", "Bb"},
        {"Db/F", "C#/F"},
        {"E#", "F"},
        {"Cb", "B"},
        {"C/C", "C"},
        {"  G7 ", "G7"},
        {"bbm", "Bbm"},
        {"c/e", "C/E"},
        {"F\u266Fm", "F#m"},
        {"B\u266D7\u266D9", "Bb7b9"},
        {"CM", "C"},
        {"Cmaj", "C"},
        {"Cmin", "Cm"},
        {"Cmi7", "Cm7"},
        {"CM7", "Cmaj7"},
        {"CMaj7", "Cmaj7"},
        {"C\u03947", "Cmaj7"},
        {"C\u0394", "Cmaj7"},
        {"C\u25B39", "Cmaj9"},
        {"Csus", "Csus4"},
        {"C7sus", "C7sus4"},
        {"C\u00B0", "Cdim"},
        {"Co7", "Cdim7"},
        {"C\u00F8", "Cm7b5"},
        {"C\u00F87", "Cm7b5"},
        {"C+", "Caug"},
        {"C7+", "C7#5"},
        {"Caug7", "C7#5"},
        {"Cm(maj7)", "CmMaj7"},
        {"CmM7", "CmMaj7"},
        {"C7(b9)", "C7b9"},
        {"C(add9)", "Cadd9"},
        {"Cadd2", "Cadd9"},
        {"C69", "C6/9"},
        {"Cm7(b5)/Gb", "Cm7b5/Gb"},
        // The classic names of the window read too.
        {"CMaj", "C"},
        {"A#/B-Maj", "Bb"},
        {"C#/D-Min", "C#m"},
        {"G#/A-7s4", "Ab7sus4"},
        {"Ed7", "Edim7"},
        {"F7A5", "F7#5"},
        {"F7d5", "F7b5"},
        {"D#/E-Aug", "Ebaug"},
        {"C/A#/B-", "C/Bb"},
        // The jazz vocabulary as charts print it.
        {"C7(#11)", "C7#11"},
        {"C7#11", "C7#11"},
        {"Cmaj7#11", "Cmaj7#11"},
        {"C\u03947#11", "Cmaj7#11"},
        {"C\u0394#11", "Cmaj7#11"},
        {"CM7(#11)", "Cmaj7#11"},
        {"C9(#11)", "C9#11"},
        {"C9b5", "C9b5"},
        {"Cmaj7b5", "Cmaj7b5"},
        {"Cmaj7(#5)", "Cmaj7#5"},
        {"C+maj7", "Cmaj7#5"},
        {"Cmaj9(#5)", "Cmaj9#5"},
        {"C7alt", "C7#5#9"},
        {"C7#5#9", "C7#5#9"},
        {"C7(#9#5)", "C7#5#9"},
        {"C7(b9,#5)", "C7#5b9"},
        {"C7(b9,#9)", "C7b9#9"},
        {"C13(b9)", "C13b9"},
        {"C13#9", "C13#9"},
        {"C7(b13)", "C7b13"},
        {"Cm6/9", "Cm6/9"},
        {"Cm69", "Cm6/9"},
        {"Cmin6/9", "Cm6/9"},
        {"Cm6/9/Eb", "Cm6/9/Eb"},
        {"CmMaj9", "CmMaj9"},
        {"Cm(maj9)", "CmMaj9"},
        {"CmM9", "CmMaj9"},
        {"Cmaj11", "Cmaj11"},
        {"CM13", "Cmaj13"},
        {"C\u039413", "Cmaj13"},
        {"Cm13", "Cm13"},
        {"Cmi13", "Cm13"},
        {"Cadd11", "Cadd11"},
        {"Cadd4", "Cadd11"},
        {"Cm(add11)", "Cmadd11"},
        {"C6add9", "C6/9"},
        {"C6(add9)", "C6/9"},
        {"C9sus4", "C9sus4"},
        {"C9sus", "C9sus4"},
        {"Caug9", "C9#5"},
        {"C9(#5)", "C9#5"},
        {"C+9", "C9#5"},
        // A slash before a digit adds that tone, as Latin charts write it; before a note it is
        // the bass.
        {"C/9", "Cadd9"},
        {"Cm/9", "Cmadd9"},
        {"C7/9", "C9"},
        {"C/9/E", "Cadd9/E"},
    };
    // The typed text is also the row's name, so a failure report shows which symbol broke.
    for (const auto &row : rows)
        QTest::newRow(row.text) << QString::fromUtf8(row.text) << row.reading;
}

void tst_ChordSymbol::reads()
{
    QFETCH(QString, text);
    std::string error;
    // The error text is asked for even though success is expected, so that a failing row reports
    // why the parser refused it.
    const auto reading = parseChordSymbol(text.toStdString(), &error);
    // On failure this leaves the method, which keeps the dereference below from touching an empty
    // result.
    QVERIFY2(reading, error.c_str());
    QTEST(written(*reading), "reading");
    // A symbol names a whole chord, so parsing must not mark a tone as left out.
    QCOMPARE(reading->omitted, ToneSet(0));
}

void tst_ChordSymbol::refuses_data()
{
    // The messages quote the part that was not understood, so the rows also pin down where the
    // parser splits root, type and bass.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of the message

    // Blanks around a symbol are dropped, as in "  G7 " above, so two spaces count as no text at
    // all.
    QTest::newRow("empty") << "  "
                           << "no chord name given";
    QTest::newRow("H7") << "H7"
                        << "\"H7\" does not begin with a root note";
    QTest::newRow("a suffix alone") << "m7"
                                    << "\"m7\" does not begin with a root note";
    QTest::newRow("unknown type") << "Cmaj8"
                                  << "\"maj8\" is not a chord type";
    // The root takes one accidental. "C##" is therefore read as C# followed by the type "#", and
    // that type is refused.
    QTest::newRow("two accidentals") << "C##"
                                     << "\"#\" is not a chord type";
    QTest::newRow("minus for minor") << "C-7"
                                     << "\"-7\" is not a chord type";
    // The minus is a flat sign in a classic double name such as "A#/B-Maj", but not after a lone
    // root: B is taken and "-" is left as the type.
    QTest::newRow("minus for flat") << "B-"
                                    << "\"-\" is not a chord type";
    // Inner blanks are kept, so the quoted type starts with the space.
    QTest::newRow("space inside") << "C maj7"
                                  << "\" maj7\" is not a chord type";
    QTest::newRow("bass H") << "C/H"
                            << "the bass \"H\" is not a note name";
    QTest::newRow("bass with a suffix") << "C/Em"
                                        << "the bass \"Em\" is not a note name";
    QTest::newRow("nothing after the slash") << "C/"
                                             << "no bass note after \"/\" in \"C/\"";
    // With a valid bass behind it, the unknown type must still be what the message names.
    QTest::newRow("bad type before a good bass") << "Cfoo/E"
                                                 << "\"foo\" is not a chord type";
    QTest::newRow("long") << QString(100, 'C') << "too long";
    // The major seventh's spellings lead only a degree or an alteration.
    QTest::newRow("M before a type") << "CMm7"
                                     << "\"Mm7\" is not a chord type";
    // A digit after the slash makes it part of the type, so the complaint is about "/8" and not
    // about a bass note. "C/9" takes the same path and succeeds as "Cadd9".
    QTest::newRow("a slash and a degree no chart writes") << "C/8"
                                                          << "\"/8\" is not a chord type";
}

void tst_ChordSymbol::refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    std::string error;
    const auto reading = parseChordSymbol(text.toStdString(), &error);
    // If a bad text is accepted, the message shows what it was read as. The empty Reading keeps
    // that expression valid in the expected case, where there is no result.
    QVERIFY2(!reading, qPrintable(written(reading.value_or(Reading {}))));
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
}

// Whatever symbol() writes, for every root, type and bass in every spelling, reads back as the
// reading it was written from.
void tst_ChordSymbol::everySymbolReadsBack()
{
    // Three spellings, twelve roots and twelve basses make 432 round trips for one chord type.
    for (Spelling spelling : {Spelling::Charts, Spelling::Sharps, Spelling::Flats}) {
        for (PitchClass root = 0; root < 12; ++root) {
            // The counter has eight bits and would wrap from 255 to 0, so this loop ends only
            // while the vocabulary holds at most 255 types.
            for (uint8_t type = 0; type < ChordVocabulary.size(); ++type) {
                // The bass also takes the root's own value, which is the chord without a slash:
                // "C/C" is written back as "C".
                for (PitchClass bass = 0; bass < 12; ++bass) {
                    const Reading reading {root, type, bass, 0};
                    const std::string text = symbol(reading, spelling);
                    std::string error;
                    const auto back = parseChordSymbol(text, &error);
                    QVERIFY2(back, (text + ": " + error).c_str());
                    // Readings are compared rather than texts. If two types were written alike,
                    // one of them would come back as the other and fail here.
                    QVERIFY2(*back == reading, text.c_str());
                }
            }
        }
    }
}

// No application object is made; these tests work on strings and run no event loop.
QTEST_APPLESS_MAIN(tst_ChordSymbol)
#include "tst_chordsymbol.moc"
