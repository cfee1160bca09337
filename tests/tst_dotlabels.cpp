// Notes and intervals in the dots, and the root's rings, read back from the SVG drawing that the
// exports write: shapes from the chord books in both looks, spelled as the printed chord spells
// them. The defaults draw exactly what was drawn before.

#include "chordtext.h"
#include "diagramexport.h"
#include "diagramlayout.h"
#include "diagrampainter.h"
#include "dotlabels.h"
#include "renderer.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

struct SvgText
{
    QPointF at;
    QString text;
};

struct SvgDisc
{
    QPointF centre;
    QString fill;
};

// The texts and the discs of an SVG drawing, in the drawing's pixels: translations and fills of
// the groups around them count.
struct SvgContents
{
    QList<SvgText> texts;
    QList<SvgDisc> discs;
};

QPointF translationOf(const QString &transform)
{
    static const QRegularExpression matrix(QStringLiteral(
        R"(matrix\(\s*([-\d.e]+)[ ,]+([-\d.e]+)[ ,]+([-\d.e]+)[ ,]+([-\d.e]+)[ ,]+([-\d.e]+)[ ,]+([-\d.e]+)\s*\))"));
    static const QRegularExpression translate(
        QStringLiteral(R"(translate\(\s*([-\d.e]+)(?:[ ,]+([-\d.e]+))?\s*\))"));
    if (const auto m = matrix.match(transform); m.hasMatch())
        return {m.captured(5).toDouble(), m.captured(6).toDouble()};
    if (const auto m = translate.match(transform); m.hasMatch())
        return {m.captured(1).toDouble(), m.captured(2).toDouble()};
    return {};
}

SvgContents readSvg(const QByteArray &svg)
{
    SvgContents contents;
    QXmlStreamReader xml(svg);
    struct Level
    {
        QPointF offset;
        QString fill;
    };
    QList<Level> levels {{}};
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            levels.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        Level level = levels.last();
        level.offset += translationOf(attributes.value(QLatin1String("transform")).toString());
        if (attributes.hasAttribute(QLatin1String("fill")))
            level.fill = attributes.value(QLatin1String("fill")).toString().toLower();
        levels.append(level);
        const auto number = [&attributes](const char *name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        const QStringView name = xml.name();
        if (name == QLatin1String("text")) {
            const QPointF at = level.offset + QPointF(number("x"), number("y"));
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            levels.removeLast(); // readElementText consumed the end element
            contents.texts.append(SvgText {at, text.trimmed()});
        } else if (name == QLatin1String("ellipse") || name == QLatin1String("circle")) {
            contents.discs.append(
                SvgDisc {level.offset + QPointF(number("cx"), number("cy")), level.fill});
        }
    }
    return contents;
}

// The texts inside the box (below the nut, above the under-string numbers, right of the top fret
// number), left to right: what the dots say, string by string as drawn.
QString dotTexts(const SvgContents &contents)
{
    QList<SvgText> inBox;
    for (const SvgText &text : contents.texts) {
        if (text.at.y() > 21 && text.at.y() < 80 && text.at.x() > 11.5)
            inBox.append(text);
    }
    std::sort(inBox.begin(), inBox.end(),
              [](const SvgText &a, const SvgText &b) { return a.at.x() < b.at.x(); });
    QStringList texts;
    for (const SvgText &text : inBox)
        texts << text.text;
    return texts.join(QLatin1Char(' '));
}

bool isWhite(const QString &fill)
{
    return fill == QLatin1String("#ffffff") || fill == QLatin1String("white");
}

DiagramStyle styleOf(const QString &look, DotLabels labels, bool markRoot = false)
{
    DiagramStyle style;
    style.look = look == QLatin1String("sheet") ? DiagramStyle::Look::SongSheet : DiagramStyle::Look::Classic;
    style.dotLabels = labels;
    style.markRoot = markRoot;
    return style;
}

ChordDiagram chord(const char *frets, const QString &name, int topFret = 1)
{
    return {fingeringFrom(frets, static_cast<int16_t>(topFret)), name, StandardGeometry()};
}

} // namespace

Q_DECLARE_METATYPE(DotLabels)

class tst_DotLabels : public QObject
{
    Q_OBJECT

private slots:
    void labelsInTheSvg_data();
    void labelsInTheSvg();
    void rootIsARing_data();
    void rootIsARing();
    void rootFromTheSound();
    void defaultsDrawAsBefore();
};

void tst_DotLabels::labelsInTheSvg_data()
{
    QTest::addColumn<QString>("frets");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("capo");
    QTest::addColumn<DotLabels>("labels");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *tag, const char *frets, int top, const char *name, int capo,
                        DotLabels labels, const char *expected) {
        QTest::newRow(tag) << QString::fromLatin1(frets) << top << QString::fromLatin1(name) << capo
                           << labels << QString::fromLatin1(expected);
    };
    const DotLabels notes = DotLabels::Notes, intervals = DotLabels::Intervals;
    // Strings 1 to 6 from the left, as drawn right-handed; open and muted strings say nothing.
    row("C notes", "x32010", 1, "C", 0, notes, "C E C");
    row("C intervals", "x32010", 1, "C", 0, intervals, "R 3 R");
    row("Gm barre: Bb", "133111", 3, "Gm", 0, notes, "G D G Bb D G");
    row("Gm barre intervals", "133111", 3, "Gm", 0, intervals, "R 5 R b3 5 R");
    row("F# barre: A#", "133211", 2, "F#", 0, notes, "F# C# F# A# C# F#");
    row("Bb A-shape", "x13331", 1, "Bb", 0, notes, "Bb F Bb D F");
    row("classic name spelled as charts", "x13331", 1, "A#/B-Maj", 0, notes, "Bb F Bb D F");
    row("C7: b7", "x32310", 1, "C7", 0, intervals, "R 3 b7 R");
    row("C7 notes: Bb", "x32310", 1, "C7", 0, notes, "C E Bb C");
    row("C9: compound ninth", "x32333", 1, "C9", 0, intervals, "R 3 b7 9 5");
    row("Cadd9", "x32030", 1, "Cadd9", 0, intervals, "R 3 9");
    row("Dm7b5: b5", "xx0111", 1, "Dm7b5", 0, intervals, "b5 b7 b3");
    row("Dm7b5 notes: Ab", "xx0111", 1, "Dm7b5", 0, notes, "Ab C F");
    row("E7#9", "x21230", 6, "E7#9", 0, intervals, "R 3 b7 #9");
    row("E7#9 notes: G not Fx", "x21230", 6, "E7#9", 0, notes, "E G# D G");
    row("Asus4", "x02230", 1, "Asus4", 0, intervals, "5 R 4");
    row("Caug: #5", "x32110", 1, "Caug", 0, intervals, "R 3 #5 R");
    row("slash: D/C", "x30232", 1, "D/C", 0, intervals, "b7 5 R 3");
    row("capo, sounding name", "x32010", 1, "Eb", 3, notes, "Eb G Eb");
    row("capo, shape name", "x32010", 1, "C", 3, notes, "C E C");
    row("no chord name: best reading", "x32010", 1, "Intro", 0, intervals, "R 3 R");
}

void tst_DotLabels::labelsInTheSvg()
{
    QFETCH(QString, frets);
    QFETCH(int, topFret);
    QFETCH(QString, name);
    QFETCH(int, capo);
    QFETCH(DotLabels, labels);
    QFETCH(QString, expected);

    for (const QString look : {QStringLiteral("classic"), QStringLiteral("sheet")}) {
        ChordDiagram diagram = chord(qPrintable(frets), name, topFret);
        diagram.capo = capo;
        diagram.style = styleOf(look, labels);
        QCOMPARE(dotTexts(readSvg(diagramSvg(diagram))), expected);
        // Left-handed the strings come the other way.
        diagram.style.leftHanded = true;
        QStringList mirrored = expected.split(QLatin1Char(' '));
        std::reverse(mirrored.begin(), mirrored.end());
        QCOMPARE(dotTexts(readSvg(diagramSvg(diagram))), mirrored.join(QLatin1Char(' ')));
    }
}

void tst_DotLabels::rootIsARing_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<DotLabels>("labels");
    for (const char *look : {"classic", "sheet"}) {
        for (const DotLabels labels :
             {DotLabels::Fingers, DotLabels::Notes, DotLabels::Intervals, DotLabels::None}) {
            QTest::addRow("%s %d", look, int(labels)) << QString::fromLatin1(look) << labels;
        }
    }
}

void tst_DotLabels::rootIsARing()
{
    QFETCH(QString, look);
    QFETCH(DotLabels, labels);
    const DiagramGeometry geometry = styledGeometry(StandardGeometry(), styleOf(look, labels));
    const auto stringAt = [&geometry](qreal x) {
        for (int s = 1; s <= 6; ++s) {
            if (std::abs((geometry.StringX[s] + DiagramLayout::LineMiddle) / 15.0 - x) < 0.5)
                return s;
        }
        return 0;
    };

    // C: the root on strings 2 and 5; G7 and F with roots under the song sheet's barre too.
    struct Case
    {
        const char *frets;
        const char *name;
        QList<int> rings;
    };
    for (const Case &c : {Case {"x32010", "C", {2, 5}}, Case {"320001", "G7", {1}},
                          Case {"133211", "F", {1, 3, 6}}}) {
        ChordDiagram diagram = chord(c.frets, QString::fromLatin1(c.name));
        diagram.style = styleOf(look, labels, true);
        const SvgContents svg = readSvg(diagramSvg(diagram));
        QList<int> rings;
        for (const SvgDisc &disc : svg.discs) {
            if (isWhite(disc.fill))
                rings << stringAt(disc.centre.x());
        }
        std::sort(rings.begin(), rings.end());
        QCOMPARE(rings, c.rings);

        // Without the mark no disc is white.
        diagram.style.markRoot = false;
        for (const SvgDisc &disc : readSvg(diagramSvg(diagram)).discs)
            QVERIFY(!isWhite(disc.fill));
    }
}

// The name decides the root only when the chord sounds it; otherwise the chord's best reading
// does. Pressed strings alone get labels, and a short string pressed below where it starts none.
void tst_DotLabels::rootFromTheSound()
{
    const OpenClasses standard = openClassesOf(guitar().standardPitches());
    const auto texts = [](const PerString<DotLabel> &labels) {
        QStringList all;
        for (const DotLabel &label : labels)
            all << QString::fromStdString(label.text) + (label.root ? "*" : "");
        return all.join(QLatin1Char(' '));
    };
    QCOMPARE(texts(dotLabels(fingeringFrom("x02210"), guitar(), standard, 0, "Bass riff",
                             DotLabels::Intervals)),
             "  5 R* b3 ");
    QCOMPARE(
        texts(dotLabels(fingeringFrom("x02210"), guitar(), standard, 0, "Am", DotLabels::Notes)),
        "  E A* C ");
    // An unknown open note: that string says nothing.
    OpenClasses odd = standard;
    odd[2] = -1;
    QCOMPARE(texts(dotLabels(fingeringFrom("x02210"), guitar(), odd, 0, "Am", DotLabels::Notes)),
             "   A* C ");

    const Instrument *banjo = findInstrument("banjo");
    QVERIFY(banjo);
    Fingering low;
    low.SetStrings(5);
    low.ClearFrets();
    low.Frets[1] = 2; // the fifth string pressed at fret 2, below where it starts
    low.Frets[2] = 2;
    const auto labels =
        dotLabels(low, *banjo, openClassesOf(banjo->standardPitches()), 0, "", DotLabels::Notes);
    QCOMPARE(labels[0].text, std::string());
    QVERIFY(!labels[1].text.empty());
}

// The classic look shows no fingers: Fingers, None and the defaults are one picture, the 88 x 85
// one of SetFrets at every scale; in the song sheet None only takes the numbers out of the dots.
void tst_DotLabels::defaultsDrawAsBefore()
{
    ChordDiagram diagram = chord("x32010", QStringLiteral("CMaj"));
    QImage picture(88, 85, QImage::Format_RGB32);
    SetFrets(picture, StandardGeometry(), diagram.chord);
    DrawChordName(picture, diagram.name);
    QCOMPARE(renderDiagram(diagram), picture);
    for (const DotLabels labels : {DotLabels::Fingers, DotLabels::None}) {
        diagram.style.dotLabels = labels;
        QCOMPARE(renderDiagram(diagram), picture);
        QCOMPARE(diagramSvg(diagram), diagramSvg(chord("x32010", QStringLiteral("CMaj"))));
    }

    ChordDiagram sheet = chord("133211", QStringLiteral("F"));
    sheet.style.look = DiagramStyle::Look::SongSheet;
    const QString fingers = dotTexts(readSvg(diagramSvg(sheet)));
    // Left to right: 3 and 4 on strings 2 and 3, the barre's 1 on the middle of its bar, 2.
    QCOMPARE(fingers, QStringLiteral("3 4 1 2"));
    sheet.style.dotLabels = DotLabels::None;
    QCOMPARE(dotTexts(readSvg(diagramSvg(sheet))), QString());
    // Numbers under the strings stay when the dots show notes.
    sheet.style.fingerNumbers = DiagramStyle::FingerNumbers::UnderStrings;
    sheet.style.dotLabels = DotLabels::Notes;
    const SvgContents under = readSvg(diagramSvg(sheet));
    QCOMPARE(dotTexts(under), QStringLiteral("F C F A C F"));
    QCOMPARE(std::count_if(under.texts.begin(), under.texts.end(),
                           [](const SvgText &text) { return text.at.y() >= 80; }),
             6);
}

QTEST_MAIN(tst_DotLabels)
#include "tst_dotlabels.moc"
