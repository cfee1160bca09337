/*
 * Checks how a press on the chord diagram is turned into a string and a fret row. A position in
 * twips is first rounded to a whole number, then matched against zones that reach half a spacing
 * to each side of a line, with 0 for a place outside them all. The tables probe the zone edges,
 * one test walks over every pixel column and row, and the last one uses uneven spacings to fix the
 * rounding and the order of the search.
 */
#include "geometry.h"

#include <QTest>

class tst_Geometry : public QObject
{
    Q_OBJECT

private slots:
    void standardGeometry();
    void roundHalfEven_data();
    void roundHalfEven();
    void selectedString_data();
    void selectedString();
    void selectedFret_data();
    void selectedFret();
    void zonesTileThePicture();
    void presses_data();
    void presses();
    void spacingFromFirstTwoLines();
};

void tst_Geometry::standardGeometry()
{
    const DiagramGeometry g = StandardGeometry();
    // Element 0 is a filler so that the index equals the string number. Neighbouring lines are 180
    // twips apart, or 12 pixels, which makes each zone reach 90 twips to either side.
    const std::array<int16_t, 7> x {0, 255, 435, 615, 795, 975, 1155};
    const std::array<int16_t, 6> y {0, 390, 570, 750, 930, 1110};
    QCOMPARE(g.StringX, x);
    QCOMPARE(g.FretY, y);
    QCOMPARE(PictureWidth / TwipsPerPixel, 88);
    QCOMPARE(PictureHeight / TwipsPerPixel, 85);
}

void tst_Geometry::roundHalfEven_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("rounded");
    // A tie goes to the even neighbour, so 344.5 falls and 345.5 rises. Rounding halves upwards
    // would give 345 in the first case.
    QTest::newRow("344.5 to even 344") << 344.5 << 344;
    QTest::newRow("345.5 to even 346") << 345.5 << 346;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("just below half") << 344.4999 << 344;
    QTest::newRow("just above half") << 344.5001 << 345;
    QTest::newRow("whole") << 255.0 << 255;
    QTest::newRow("last pixel column") << 1305.0 << 1305;
    QTest::newRow("fraction below -1") << -1.2 << -1;
    QTest::newRow("fraction above -1") << -0.8 << -1;
}

void tst_Geometry::roundHalfEven()
{
    QFETCH(double, twips);
    QFETCH(int, rounded);
    QCOMPARE(RoundHalfEven(twips), rounded);
}

void tst_Geometry::selectedString_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("string");
    QTest::newRow("164 beside") << 164 << 0;
    QTest::newRow("165 first of 1") << 165 << 1;
    QTest::newRow("255 on line 1") << 255 << 1;
    // Zone 1 covers 255 - 90 = 165 to 345 and zone 2 covers 345 to 525, both ends included. The
    // shared twip goes to the string tried first, the lower one.
    QTest::newRow("345 shared edge goes low") << 345 << 1;
    QTest::newRow("346") << 346 << 2;
    QTest::newRow("525") << 525 << 2;
    QTest::newRow("526") << 526 << 3;
    QTest::newRow("885") << 885 << 4;
    QTest::newRow("886") << 886 << 5;
    QTest::newRow("1065") << 1065 << 5;
    QTest::newRow("1066") << 1066 << 6;
    QTest::newRow("1245 last of 6") << 1245 << 6;
    QTest::newRow("1246 beside") << 1246 << 0;
    QTest::newRow("0") << 0 << 0;
    // The ends of the int16_t range must count as beside the strings; a sum that wrapped round
    // could land inside a zone.
    QTest::newRow("-32768") << -32768 << 0;
    QTest::newRow("32767") << 32767 << 0;
}

void tst_Geometry::selectedString()
{
    QFETCH(int, x);
    QFETCH(int, string);
    QCOMPARE(SelectedString(StandardGeometry(), static_cast<int16_t>(x)), string);
}

void tst_Geometry::selectedFret_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("row");
    QTest::newRow("299 above") << 299 << 0;
    // Row 1 is centred on the nut at 390, so it reaches from 300 to 480 and takes presses above
    // the line as well as below it.
    QTest::newRow("300 first of 1") << 300 << 1;
    QTest::newRow("480 shared edge goes low") << 480 << 1;
    QTest::newRow("481") << 481 << 2;
    QTest::newRow("660") << 660 << 2;
    QTest::newRow("661") << 661 << 3;
    QTest::newRow("1020") << 1020 << 4;
    QTest::newRow("1021") << 1021 << 5;
    QTest::newRow("1200 last of 5") << 1200 << 5;
    QTest::newRow("1201 below") << 1201 << 0;
    QTest::newRow("-32768") << -32768 << 0;
    QTest::newRow("32767") << 32767 << 0;
}

void tst_Geometry::selectedFret()
{
    QFETCH(int, y);
    QFETCH(int, row);
    QCOMPARE(SelectedFret(StandardGeometry(), static_cast<int16_t>(y)), row);
}

void tst_Geometry::zonesTileThePicture()
{
    // Every pixel column and row of the 88 x 85 picture, against the zones in pixels:
    // strings 1..6 take columns 11..23, 24..35, ..., 72..83; rows 1..5 take 20..32, 33..44, ...
    const DiagramGeometry g = StandardGeometry();
    for (int column = 0; column < 88; ++column) {
        int expected = 0;
        // The first zone owns both of its edges and gets 13 columns, and the others get 12 each.
        // Column 35 gives 11 / 12 + 2 = 2, column 36 gives 12 / 12 + 2 = 3.
        if (column >= 11 && column <= 83)
            expected = column <= 23 ? 1 : (column - 24) / 12 + 2;
        QVERIFY2(SelectedString(g, static_cast<int16_t>(15 * column)) == expected,
                 qPrintable(QStringLiteral("column %1").arg(column)));
    }
    for (int row = 0; row < 85; ++row) {
        int expected = 0;
        if (row >= 20 && row <= 80)
            expected = row <= 32 ? 1 : (row - 33) / 12 + 2;
        QVERIFY2(SelectedFret(g, static_cast<int16_t>(15 * row)) == expected,
                 qPrintable(QStringLiteral("row %1").arg(row)));
    }
}

void tst_Geometry::presses_data()
{
    // A press position in twips, as the widget reports it, to string and fret row.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("row");
    QTest::newRow("pixel (17, 19): nut's upper row") << 15.0 * 17 << 15.0 * 19 << 1 << 0;
    QTest::newRow("pixel (17, 20): nut's lower row") << 15.0 * 17 << 15.0 * 20 << 1 << 1;
    QTest::newRow("pixel (5, 40): left margin") << 15.0 * 5 << 15.0 * 40 << 0 << 2;
    // Rounding comes before the zone test: 345.5 becomes 346, just past the shared edge, while
    // 344.5 becomes 344 and stays in string 1.
    QTest::newRow("x 345.5 rounds to string 2") << 345.5 << 600.0 << 2 << 2;
    QTest::newRow("x 344.5 rounds to string 1") << 344.5 << 600.0 << 1 << 2;
    QTest::newRow("y 480.5 rounds to row 1") << 255.0 << 480.5 << 1 << 1;
    QTest::newRow("last pixel") << 15.0 * 87 << 15.0 * 84 << 0 << 0;
}

void tst_Geometry::presses()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, string);
    QFETCH(int, row);
    const DiagramGeometry g = StandardGeometry();
    QCOMPARE(SelectedFret(g, RoundHalfEven(y)), row);
    QCOMPARE(SelectedString(g, RoundHalfEven(x)), string);
}

void tst_Geometry::spacingFromFirstTwoLines()
{
    // Half the spacing is rounded half to even: 101 gives 50, 103 gives 52, so zones of the
    // latter overlap by one twip and the upward scan gives the shared twips to the lower string.
    DiagramGeometry g;
    for (int s = 1; s <= 6; ++s)
        g.StringX[s] = static_cast<int16_t>(1000 + 101 * (s - 1));
    // Half of 101 is 50.5 and rounds to 50, so string 1 ends at 1050 and string 2 starts at 1101 -
    // 50 = 1051, with no gap between them.
    QCOMPARE(SelectedString(g, 1050), 1);
    QCOMPARE(SelectedString(g, 1051), 2);
    QCOMPARE(SelectedString(g, 949), 0);
    for (int s = 1; s <= 6; ++s)
        g.StringX[s] = static_cast<int16_t>(1000 + 103 * (s - 1));
    // Half of 103 is 51.5 and rounds to 52. String 1 then ends at 1052 although string 2 already
    // starts at 1103 - 52 = 1051.
    QCOMPARE(SelectedString(g, 1052), 1);
    QCOMPARE(SelectedString(g, 1053), 2);
    QCOMPARE(SelectedString(g, 948), 1);
    QCOMPARE(SelectedString(g, 947), 0);
    // Only elements 1 and 2 set the spacing; the rest are taken as they are.
    g.StringX[6] = 3000;
    // The moved line keeps the reach of 52 taken from the first two, so its zone ends at 3052.
    QCOMPARE(SelectedString(g, 3052), 6);
    QCOMPARE(SelectedString(g, 3053), 0);
}

QTEST_APPLESS_MAIN(tst_Geometry)
#include "tst_geometry.moc"
