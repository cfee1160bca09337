#include "chordtext.h"
#include "geometry.h"
#include "renderer.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The grid as the picture's pixel table gives it, independently of the renderer's own drawing.
bool gridPixelIsBlack(int column, int row)
{
    const bool nut = (row == 19 || row == 20) && column >= 17 && column <= 77;
    const bool fretLine =
        row >= 32 && row <= 80 && (row - 32) % 12 == 0 && column >= 17 && column <= 77;
    const bool stringLine =
        column >= 17 && column <= 77 && (column - 17) % 12 == 0 && row >= 19 && row <= 80;
    return nut || fretLine || stringLine;
}

// The pixels in which `picture` differs from `base`, within `area`.
struct Ink
{
    QRect box; // bounding box, empty when nothing differs
    QPointF centre; // weighted by how much each pixel darkened, in pixel units (centres at +0.5)
};

Ink inkBetween(const QImage &base, const QImage &picture, QRect area = {})
{
    if (area.isNull())
        area = picture.rect();
    Ink ink;
    double weight = 0, sx = 0, sy = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int delta = qGray(base.pixel(x, y)) - qGray(picture.pixel(x, y));
            if (delta == 0)
                continue;
            ink.box |= QRect(x, y, 1, 1);
            weight += std::abs(delta);
            sx += std::abs(delta) * (x + 0.5);
            sy += std::abs(delta) * (y + 0.5);
        }
    }
    if (weight > 0)
        ink.centre = QPointF(sx / weight, sy / weight);
    return ink;
}

QImage frets(const char *fingering, int topFret = 1, qreal twipsPerPixel = TwipsPerPixel)
{
    QImage picture;
    SetFrets(picture, StandardGeometry(), fingeringFrom(fingering, static_cast<int16_t>(topFret)),
             twipsPerPixel);
    return picture;
}

QImage withName(QImage picture, const QString &name, qreal twipsPerPixel = TwipsPerPixel)
{
    DrawChordName(picture, name, twipsPerPixel);
    return picture;
}

// Pictures whose pixels must not depend on the machine's display or font settings.
struct Sample
{
    const char *fingering;
    int topFret;
    const char *name;
    qreal twipsPerPixel;
};

constexpr Sample Samples[] = {
    {"xxxxxx", 1, "", 15},          {"x32010", 9, "CMaj", 15},  {"133211", 10, "C#/D-m7", 15},
    {"0x5x0x", 24, "G#/A-7A5", 15}, {"x32010", 9, "CMaj", 7.5}, {"0x5x0x", 24, "G#/A-7A5", 3.75},
};

QImage samplePicture(const Sample &sample)
{
    return withName(frets(sample.fingering, sample.topFret, sample.twipsPerPixel),
                    QString::fromLatin1(sample.name), sample.twipsPerPixel);
}

// Text the way a program gets it when it leaves size, hinting and antialiasing to the platform:
// it shows that the settings under test reach this process at all.
QImage defaultText()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    QImage picture(metrics.horizontalAdvance(QStringLiteral("CMaj 24")) + 4, metrics.height() + 4,
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.drawText(QPoint(2, 2 + metrics.ascent()), QStringLiteral("CMaj 24"));
    return picture;
}

constexpr char RenderToVariable[] = "TST_RENDERER_WRITE_TO";

int writeSamples(const QString &folder)
{
    bool ok = defaultText().save(folder + QStringLiteral("/default.png"));
    for (std::size_t i = 0; i < std::size(Samples); ++i)
        ok = samplePicture(Samples[i]).save(folder + QStringLiteral("/%1.png").arg(i)) && ok;
    return ok ? 0 : 1;
}

} // namespace

class tst_Renderer : public QObject
{
    Q_OBJECT

private slots:
    void gridPixels();
    void gridScales_data();
    void gridScales();
    void discs_data();
    void discs();
    void outOfRangeValueDrawsNothing();
    void marks();
    void topFretNumber_data();
    void topFretNumber();
    void chordName();
    void emptyNameLeavesTopBlank();
    void newPressReplacesName();
    void largerPictures_data();
    void largerPictures();
    void independentOfDisplayAndFontSettings_data();
    void independentOfDisplayAndFontSettings();
};

void tst_Renderer::gridPixels()
{
    const QImage grid = GridPicture();
    QCOMPARE(grid.size(), QSize(88, 85));
    QCOMPARE(grid.format(), QImage::Format_RGB32);
    for (int row = 0; row < 85; ++row) {
        for (int column = 0; column < 88; ++column) {
            const QRgb expected =
                gridPixelIsBlack(column, row) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (grid.pixel(column, row) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(column).arg(row)));
        }
    }
    // A redraw starts from the same grid.
    const QImage cleared = frets("xxxxxx");
    for (int row = 19; row < 85; ++row) {
        for (int column = 17; column < 88; ++column)
            QCOMPARE(cleared.pixel(column, row), grid.pixel(column, row));
    }
}

void tst_Renderer::gridScales_data()
{
    QTest::addColumn<qreal>("twipsPerPixel");
    QTest::addColumn<int>("factor");
    QTest::newRow("7.5: twice") << 7.5 << 2;
    QTest::newRow("3.75: four times") << 3.75 << 4;
}

void tst_Renderer::gridScales()
{
    QFETCH(qreal, twipsPerPixel);
    QFETCH(int, factor);
    const QImage grid = GridPicture(twipsPerPixel);
    QCOMPARE(grid.size(), QSize(88 * factor, 85 * factor));
    QCOMPARE(grid, GridPicture().scaled(grid.size()));
}

void tst_Renderer::discs_data()
{
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<int>("string");
    QTest::addColumn<int>("column"); // the string line
    QTest::addColumn<int>("row"); // the middle pixel row of the fret row
    QTest::newRow("string 1, row 1") << "1xxxxx" << 1 << 17 << 26;
    QTest::newRow("string 6, row 5") << "xxxxx5" << 6 << 77 << 74;
    QTest::newRow("string 3, row 2") << "xx2xxx" << 3 << 41 << 38;
    QTest::newRow("string 4, row 4, among others") << "032400" << 4 << 53 << 62;
    QTest::newRow("string 2, row 3, among others") << "032400" << 2 << 29 << 50;
}

void tst_Renderer::discs()
{
    QFETCH(QString, fingering);
    QFETCH(int, string);
    QFETCH(int, column);
    QFETCH(int, row);
    const QByteArray text = fingering.toLatin1();
    QByteArray muted = text;
    muted[string - 1] = 'x';
    // Against the same chord with that string muted, below the marks: only the disc differs.
    const QRect belowMarks(0, 19, 88, 66);
    const Ink disc = inkBetween(frets(muted), frets(text), belowMarks);
    // About 7 pixels across (radius 50 twips), centred on the line and on the row's middle.
    QCOMPARE(disc.box, QRect(column - 3, row - 3, 7, 7));
    QVERIFY(qAbs(disc.centre.x() - (column + 0.5)) < 0.05);
    QVERIFY(qAbs(disc.centre.y() - (row + 0.5)) < 0.05);
    const QImage picture = frets(text);
    for (int d = -2; d <= 2; ++d) {
        QCOMPARE(picture.pixel(column + d, row), qRgb(0, 0, 0));
        QCOMPARE(picture.pixel(column, row + d), qRgb(0, 0, 0));
    }
}

void tst_Renderer::outOfRangeValueDrawsNothing()
{
    Fingering f = fingeringFrom("x1xxxx");
    f.Frets[1] = 6;
    QImage picture;
    SetFrets(picture, StandardGeometry(), f, TwipsPerPixel);
    // String 1 gets neither a mark nor a disc (the number ends left of column 14); the rest is
    // drawn as usual.
    QVERIFY(inkBetween(GridPicture(), picture, QRect(11, 0, 12, 19)).box.isEmpty());
    QVERIFY(inkBetween(GridPicture(), picture, QRect(14, 19, 9, 66)).box.isEmpty());
    QVERIFY(!inkBetween(GridPicture(), picture, QRect(24, 19, 12, 30)).box.isEmpty());
}

void tst_Renderer::marks()
{
    const QImage grid = GridPicture();
    const QImage open = frets("000000");
    const QImage muted = frets("xxxxxx");
    // Everything drawn above the nut is the marks: one per string, in the string's zone.
    QVERIFY(inkBetween(grid, open, QRect(0, 0, 88, 9)).box.isEmpty());
    QVERIFY(inkBetween(grid, muted, QRect(0, 0, 88, 9)).box.isEmpty());
    for (const QImage *picture : {&open, &muted}) {
        const Ink first = inkBetween(grid, *picture, QRect(11, 0, 12, 19));
        // The cell starts at (205, 140) twips, 13 2/3 and 9 1/3 pixels; the 7-point letter is
        // about 6 2/3 pixels high and ends above the nut.
        QVERIFY2(first.box.left() >= 13 && first.box.top() >= 10 && first.box.bottom() <= 18,
                 qPrintable(QStringLiteral("mark box %1,%2 %3x%4")
                                .arg(first.box.left())
                                .arg(first.box.top())
                                .arg(first.box.width())
                                .arg(first.box.height())));
        QVERIFY(first.box.height() >= 6 && first.box.height() <= 7);
        QVERIFY(qAbs(first.centre.x() - 17.5) <= 1.5);
        // The same letter over every string, 12 pixels further each time.
        for (int s = 2; s <= 6; ++s) {
            const int shift = 12 * (s - 1);
            const Ink mark = inkBetween(grid, *picture, QRect(11 + shift, 0, 12, 19));
            QCOMPARE(mark.box, first.box.translated(shift, 0));
            for (int y = 0; y < 19; ++y) {
                for (int x = first.box.left(); x <= first.box.right(); ++x)
                    QCOMPARE(picture->pixel(x + shift, y), picture->pixel(x, y));
            }
        }
    }
    // "O" and "X" are different letters in the same place.
    QVERIFY(open.copy(0, 0, 88, 19) != muted.copy(0, 0, 88, 19));
    const Ink mixed = inkBetween(grid, frets("0x0x0x"), QRect(11, 0, 24, 19));
    QCOMPARE(mixed.box.top(), inkBetween(grid, open, QRect(11, 0, 24, 19)).box.top());
}

void tst_Renderer::topFretNumber_data()
{
    QTest::addColumn<int>("topFret");
    QTest::addColumn<int>("cellLeft"); // 125 or 35 twips, rounded
    QTest::newRow("1") << 1 << 8;
    QTest::newRow("9") << 9 << 8;
    QTest::newRow("10") << 10 << 2;
    QTest::newRow("24") << 24 << 2;
}

void tst_Renderer::topFretNumber()
{
    QFETCH(int, topFret);
    QFETCH(int, cellLeft);
    // With every string muted, all ink left of the grid is the number.
    const QRect margin(0, 19, 17, 66);
    const Ink number = inkBetween(GridPicture(), frets("xxxxxx", topFret), margin);
    QVERIFY(!number.box.isEmpty());
    QVERIFY(number.box.left() >= cellLeft && number.box.left() <= cellLeft + 3);
    // Beside the first fret row (pixel rows 21..31), an 8-point figure about 7 2/3 pixels high.
    QVERIFY(number.box.top() >= 21 && number.box.bottom() <= 31);
    QVERIFY(qAbs(number.centre.y() - 26.5) <= 1.5);
    QVERIFY(number.box.height() >= 7 && number.box.height() <= 8);
    // Two digits are about twice as wide as one.
    if (topFret >= 10)
        QVERIFY(number.box.width() >= 10);
    else
        QVERIFY(number.box.width() <= 7);
    // All numbers sit on one baseline.
    QCOMPARE(number.box.bottom(),
             inkBetween(GridPicture(), frets("xxxxxx", 1), margin).box.bottom());
}

void tst_Renderer::chordName()
{
    const QImage drawn = frets("x32010");
    const QImage named = withName(drawn, QStringLiteral("CMaj"));
    const Ink name = inkBetween(drawn, named);
    // At (0, -40) twips: the top edge, the left edge, and above the marks.
    QCOMPARE(name.box.top(), 0);
    QVERIFY(name.box.left() <= 2);
    QVERIFY(name.box.bottom() <= 10);
    QVERIFY(name.box.width() >= 20 && name.box.width() <= 30);
    // Drawn over what is there, without a background of its own.
    QImage black(88, 85, QImage::Format_RGB32);
    black.fill(Qt::black);
    QCOMPARE(withName(black, QStringLiteral("CMaj")), black);
    // A capital alone: 8 points are 10 2/3 pixels, capitals about 7 2/3 high, and the top edge
    // cuts none of it: it is as high as the 8-point figure beside the grid.
    const Ink capital = inkBetween(drawn, withName(drawn, QStringLiteral("E")));
    QCOMPARE(capital.box.top(), 0);
    QVERIFY(capital.box.height() >= 7 && capital.box.height() <= 8);
    const Ink figure = inkBetween(GridPicture(), frets("xxxxxx", 1), QRect(0, 19, 17, 66));
    QCOMPARE(capital.box.height(), figure.box.height());
}

void tst_Renderer::emptyNameLeavesTopBlank()
{
    const QImage drawn = frets("x32010");
    QCOMPARE(withName(drawn, QString()), drawn);
    // Nothing at all above the marks.
    const Ink top = inkBetween(GridPicture(), drawn, QRect(0, 0, 88, 10));
    QVERIFY(top.box.isEmpty());
}

void tst_Renderer::newPressReplacesName()
{
    QImage picture = withName(frets("x32010"), QStringLiteral("C#/D-m7"));
    const Fingering next = fingeringFrom("320003");
    SetFrets(picture, StandardGeometry(), next, TwipsPerPixel);
    DrawChordName(picture, QStringLiteral("GMaj"));
    QCOMPARE(picture, withName(frets("320003"), QStringLiteral("GMaj")));
}

void tst_Renderer::largerPictures_data()
{
    QTest::addColumn<qreal>("twipsPerPixel");
    QTest::addColumn<int>("factor");
    QTest::newRow("7.5: twice") << 7.5 << 2;
    QTest::newRow("3.75: four times") << 3.75 << 4;
}

void tst_Renderer::largerPictures()
{
    QFETCH(qreal, twipsPerPixel);
    QFETCH(int, factor);
    const char *fingering = "0x2x4x";
    const QImage small = withName(frets(fingering, 10), QStringLiteral("EMaj"));
    const QImage large =
        withName(frets(fingering, 10, twipsPerPixel), QStringLiteral("EMaj"), twipsPerPixel);
    QCOMPARE(large.size(), QSize(88 * factor, 85 * factor));
    const QImage grid = GridPicture();
    const QImage largeGrid = GridPicture(twipsPerPixel);

    // Each item, found by its area in the small picture, lands at factor times its place. Text
    // keeps its corner; its width follows whole-pixel glyphs, which do not scale exactly.
    const QRect areas[] = {
        {0, 0, 88, 10}, // name
        {11, 10, 12, 9}, // "O" of string 1
        {24, 10, 12, 9}, // "X" of string 2
        {0, 19, 14, 66}, // number
        {36, 19, 12, 66}, // disc of string 3
        {60, 19, 12, 66}, // disc of string 5
    };
    for (const QRect &area : areas) {
        const Ink a = inkBetween(grid, small, area);
        const QRect scaledArea(area.topLeft() * factor, area.size() * factor);
        const Ink b = inkBetween(largeGrid, large, scaledArea);
        QVERIFY(!a.box.isEmpty() && !b.box.isEmpty());
        const QPointF shift = QPointF(b.box.topLeft()) / factor - QPointF(a.box.topLeft());
        QVERIFY2(qAbs(shift.x()) <= 1 && qAbs(shift.y()) <= 1,
                 qPrintable(QStringLiteral("item in %1,%2 moved by %3,%4")
                                .arg(area.x())
                                .arg(area.y())
                                .arg(shift.x())
                                .arg(shift.y())));
        const qreal growth = qreal(b.box.height()) / a.box.height();
        QVERIFY(growth > factor * 0.8 && growth < factor * 1.25);
    }
    // Discs are exactly factor times as large.
    const Ink largeDisc =
        inkBetween(largeGrid, large, QRect(QPoint(60, 19) * factor, QSize(12, 66) * factor));
    QCOMPARE(largeDisc.box, QRect(QPoint(65 - 3, 62 - 3) * factor, QSize(7, 7) * factor));
}

void tst_Renderer::independentOfDisplayAndFontSettings_data()
{
    // An environment variable and its value; for fontconfig, the edits that a user's
    // configuration makes on top of the machine's own.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::newRow("QT_SCALE_FACTOR") << "QT_SCALE_FACTOR"
                                     << "2";
    QTest::newRow("QT_FONT_DPI") << "QT_FONT_DPI"
                                 << "200";
    QTest::newRow("fontconfig: no hinting, no antialiasing")
        << "FONTCONFIG_FILE"
        << R"(<edit name="hinting" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintnone</const></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>)";
    QTest::newRow("fontconfig: full hinting, subpixel antialiasing")
        << "FONTCONFIG_FILE"
        << R"(<edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>)";
}

void tst_Renderer::independentOfDisplayAndFontSettings()
{
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (setting == QLatin1String("FONTCONFIG_FILE")) {
        QFile conf(folder.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font">
    %1
  </match>
</fontconfig>
)")
                       .arg(value)
                       .toUtf8());
        conf.close();
        value = conf.fileName();
    }

    // The same pictures drawn by a second run of this program with the setting in force.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(setting, value);
    env.insert(QString::fromLatin1(RenderToVariable), folder.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const QImage control(folder.filePath(QStringLiteral("default.png")));
    QVERIFY(!control.isNull());
    QVERIFY2(control.convertToFormat(QImage::Format_RGB32)
                 != defaultText().convertToFormat(QImage::Format_RGB32),
             "the setting does not reach the child, so the comparison below would prove nothing");
    for (std::size_t i = 0; i < std::size(Samples); ++i) {
        const QImage theirs(folder.filePath(QStringLiteral("%1.png").arg(i)));
        QCOMPARE(theirs.convertToFormat(QImage::Format_RGB32), samplePicture(Samples[i]));
    }
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(RenderToVariable);
    if (!folder.isEmpty())
        return writeSamples(folder);
    tst_Renderer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_renderer.moc"
