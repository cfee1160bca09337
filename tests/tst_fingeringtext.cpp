/*
 * Checks the conversion between typed chord text and a box of five fret rows, in both directions.
 * Text is parsed into absolute frets, which are then written back in a normal form or placed in a
 * box that starts at a given top fret. Tables supply the accepted, refused and placed cases, and
 * the last test sends generated boxes through the whole chain and back. The tests share no state,
 * so their order does not matter.
 */
#include "fingeringtext.h"

#include <QTest>

#include <string>

Q_DECLARE_METATYPE(AbsoluteFrets)

namespace {

QString shown(const AbsoluteFrets &frets)
{
    return QString::fromStdString(formatFrets(frets));
}

} // namespace

class tst_FingeringText : public QObject
{
    Q_OBJECT

private slots:
    void goodTexts_data();
    void goodTexts();
    void badTexts_data();
    void badTexts();
    void placing_data();
    void placing();
    void roundTripThroughTheBox();
};

void tst_FingeringText::goodTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("frets"); // as formatFrets writes them
    QTest::addColumn<int>("topFret");
    QTest::newRow("compact") << "x32010"
                             << "x32010" << 1;
    QTest::newRow("compact, N and X mute") << "N3201X"
                                           << "x3201x" << 1;
    QTest::newRow("spaces") << "x 3 2 0 1 0"
                            << "x32010" << 1;
    QTest::newRow("dashes") << "x-3-2-0-1-0"
                            << "x32010" << 1;
    QTest::newRow("commas and tabs") << "x,3,\t2,0,1,0"
                                     << "x32010" << 1;
    QTest::newRow("-1 mutes in spaced text") << "-1 3 2 0 1 0"
                                             << "x32010" << 1;
    QTest::newRow("surrounding blanks") << "  x32010 \r\n"
                                        << "x32010" << 1;
    // Two-digit frets need the spaced form on output too, because digits run together could not be
    // split again. Fret 12 lies past row 5 of a box from 1, so the box starts at the lowest
    // fretted note, 10.
    QTest::newRow("two-digit frets") << "x 10 12 12 11 10"
                                     << "x 10 12 12 11 10" << 10;
    QTest::newRow("fret 5 still fits from 1") << "555555"
                                              << "555555" << 1;
    QTest::newRow("fret 6 moves the box") << "x68xxx"
                                          << "x68xxx" << 6;
    // The lowest fretted note is 28, but the top fret stops at 24, the last one placeFrets
    // accepts. Fret 28 then falls in row 28 - 24 + 1 = 5.
    QTest::newRow("fret 28, the highest") << "x x x x x 28"
                                          << "x x x x x 28" << 24;
    QTest::newRow("frets 24..28") << "24 25 26 27 28 x"
                                  << "24 25 26 27 28 x" << 24;
    QTest::newRow("all open") << "000000"
                              << "000000" << 1;
    QTest::newRow("all muted") << "xxxxxx"
                               << "xxxxxx" << 1;
}

void tst_FingeringText::goodTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, frets);
    QFETCH(int, topFret);
    std::string error;
    const auto parsed = parseFrets(text.toStdString(), &error);
    QVERIFY2(parsed, error.c_str());
    QCOMPARE(shown(*parsed), frets);
    QCOMPARE(naturalTopFret(*parsed), topFret);
}

void tst_FingeringText::badTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // a part of the error text
    QTest::newRow("empty") << ""
                           << "no fingering";
    QTest::newRow("blank") << "   "
                           << "no fingering";
    QTest::newRow("five strings") << "x3201"
                                  << "5 strings";
    QTest::newRow("seven spaced") << "x 3 2 0 1 0 0"
                                  << "7 strings";
    QTest::newRow("letter") << "x32q10"
                            << "\"q\" is not a fret";
    QTest::newRow("fret 29") << "x 29 0 0 0 0"
                             << "fret 29 is beyond 28";
    QTest::newRow("three digits") << "x 100 0 0 0 0"
                                  << "\"100\" is not a fret";
    QTest::newRow("other negatives") << "-2 3 2 0 1 0"
                                     << "\"-2\" is not a fret";
    // Between blanks a lone dash counts as an item of its own, unlike the separators in
    // x-3-2-0-1-0, so the count comes to 7.
    QTest::newRow("dash among spaces") << "x - 3 2 0 1 0"
                                       << "7 strings";
    QTest::newRow("10 kB of junk") << QString(10240, QLatin1Char('7')) << "too long";
}

void tst_FingeringText::badTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    std::string error;
    QVERIFY(!parseFrets(text.toStdString(), &error));
    QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
}

void tst_FingeringText::placing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("rows"); // the box's rows, "" when refused
    QTest::newRow("open chord at the nut") << "x32010" << 1 << "x32010";
    // A row is fret - top fret + 1: with top fret 5, fret 5 gives 1, 7 gives 3 and 6 gives 2. Open
    // and muted strings are not shifted.
    QTest::newRow("barre at fret 5") << "577655" << 5 << "133211";
    QTest::newRow("open strings stay open up the neck") << "0 7 9 9 x x" << 7 << "0133xx";
    QTest::newRow("fret 28 in row 5") << "x x x x x 28" << 24 << "xxxxx5";
    QTest::newRow("span of six rows") << "1xxxx6" << 1 << "";
    // Fret 2 would land in row 2 - 3 + 1 = 0, which stands for an open string, so placing must
    // fail instead of storing it.
    QTest::newRow("below the box") << "x32010" << 3 << "";
    QTest::newRow("top fret 25") << "xxxxxx" << 25 << "";
    QTest::newRow("top fret 0") << "xxxxxx" << 0 << "";
}

void tst_FingeringText::placing()
{
    QFETCH(QString, text);
    QFETCH(int, topFret);
    QFETCH(QString, rows);
    const auto frets = parseFrets(text.toStdString());
    QVERIFY(frets);
    std::string error;
    const auto placed = placeFrets(*frets, static_cast<int16_t>(topFret), &error);
    if (rows.isEmpty()) {
        QVERIFY(!placed);
        QVERIFY(!error.empty());
        return;
    }
    QVERIFY2(placed, error.c_str());
    QCOMPARE(placed->TopFret, topFret);
    QString got;
    for (int s = 1; s <= 6; ++s)
        got += placed->Frets[s] < 0 ? QStringLiteral("x") : QString::number(placed->Frets[s]);
    QCOMPARE(got, rows);
}

// Every box the window can show comes back unchanged through the chart text, whatever its top
// fret, because the text carries absolute frets.
void tst_FingeringText::roundTripThroughTheBox()
{
    for (int16_t top = 1; top <= Fingering::MaxTopFret; ++top) {
        for (int code = 0; code < 7 * 7 * 7; ++code) {
            Fingering f;
            f.TopFret = top;
            // Strings 1 to 3 take the base-7 digits of code less 1, so they run through every mix
            // of -1 to 5: code 100 has the digits 2, 0, 2 and gives 1, -1, 1. Strings 4 to 6
            // depend on top alone and stay within 0 to 4.
            for (int s = 1, c = code; s <= 6; ++s, c /= 7)
                f.Frets[s] = static_cast<int16_t>(s <= 3 ? c % 7 - 1 : 7 - s - 1 + (top % 3));
            const auto parsed = parseFrets(formatFrets(absoluteFrets(f)));
            QVERIFY(parsed);
            // The box must be placed at the original top fret. The text does not carry it, and
            // naturalTopFret may pick another: frets 2 to 5 shown from top fret 2 also fit from 1.
            const auto placed = placeFrets(*parsed, top);
            QVERIFY(placed);
            QCOMPARE(placed->Frets, f.Frets);
        }
    }
}

QTEST_APPLESS_MAIN(tst_FingeringText)
#include "tst_fingeringtext.moc"
