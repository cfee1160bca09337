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
    return QString::fromStdString(symbol(reading, Spelling::Charts));
}

} // namespace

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
    };
    for (const auto &row : rows)
        QTest::newRow(row.text) << QString::fromUtf8(row.text) << row.reading;
}

void tst_ChordSymbol::reads()
{
    QFETCH(QString, text);
    std::string error;
    const auto reading = parseChordSymbol(text.toStdString(), &error);
    QVERIFY2(reading, error.c_str());
    QTEST(written(*reading), "reading");
    QCOMPARE(reading->omitted, ToneSet(0));
}

void tst_ChordSymbol::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of the message

    QTest::newRow("empty") << "  "
                           << "no chord name given";
    QTest::newRow("H7") << "H7"
                        << "\"H7\" does not begin with a root note";
    QTest::newRow("a suffix alone") << "m7"
                                    << "\"m7\" does not begin with a root note";
    QTest::newRow("unknown type") << "Cmaj8"
                                  << "\"maj8\" is not a chord type";
    QTest::newRow("two accidentals") << "C##"
                                     << "\"#\" is not a chord type";
    QTest::newRow("minus for minor") << "C-7"
                                     << "\"-7\" is not a chord type";
    QTest::newRow("minus for flat") << "B-"
                                    << "\"-\" is not a chord type";
    QTest::newRow("space inside") << "C maj7"
                                  << "\" maj7\" is not a chord type";
    QTest::newRow("bass H") << "C/H"
                            << "the bass \"H\" is not a note name";
    QTest::newRow("bass with a suffix") << "C/Em"
                                        << "the bass \"Em\" is not a note name";
    QTest::newRow("nothing after the slash") << "C/"
                                             << "no bass note after \"/\" in \"C/\"";
    QTest::newRow("bad type before a good bass") << "Cfoo/E"
                                                 << "\"foo\" is not a chord type";
    QTest::newRow("long") << QString(100, 'C') << "too long";
}

void tst_ChordSymbol::refuses()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    std::string error;
    const auto reading = parseChordSymbol(text.toStdString(), &error);
    QVERIFY2(!reading, qPrintable(written(reading.value_or(Reading {}))));
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
}

// Whatever symbol() writes, for every root, type and bass in every spelling, reads back as the
// reading it was written from.
void tst_ChordSymbol::everySymbolReadsBack()
{
    for (Spelling spelling : {Spelling::Charts, Spelling::Sharps, Spelling::Flats}) {
        for (PitchClass root = 0; root < 12; ++root) {
            for (uint8_t type = 0; type < ChordVocabulary.size(); ++type) {
                for (PitchClass bass = 0; bass < 12; ++bass) {
                    const Reading reading {root, type, bass, 0};
                    const std::string text = symbol(reading, spelling);
                    std::string error;
                    const auto back = parseChordSymbol(text, &error);
                    QVERIFY2(back, (text + ": " + error).c_str());
                    QVERIFY2(*back == reading, text.c_str());
                }
            }
        }
    }
}

QTEST_APPLESS_MAIN(tst_ChordSymbol)
#include "tst_chordsymbol.moc"
