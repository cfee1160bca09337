// Redraws of the window's picture copy kept stamps of the discs, bars, texts and grids that an
// earlier redraw filled; other threads fill every shape afresh. Both must give the same pixels, in
// either look, handed either way, with every kind of dot label, on every instrument's grid, with
// names that the picture's edges cut off, at every window zoom, and when a stamp made for one
// chord is reused by the next. A finger's number and its disc or bar are kept as one stamp where
// that gives the pixels of the two drawn in turn, and drawn in turn elsewhere.

#include "diagrampainter.h"
#include "instrument.h"
#include "renderer.h"

#include <QGuiApplication>
#include <QTest>

#include <array>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Frets from string 1 up, "x" muted, a digit the row (0 open), as many as the instrument has.
ChordDiagram diagram(const char *frets, const char *name, int topFret = 1,
                     const char *instrument = "guitar")
{
    ChordDiagram d;
    d.instrument = findInstrument(instrument);
    const int strings = d.instrument->strings();
    if (std::strlen(frets) != static_cast<std::size_t>(strings))
        qFatal("%s gives %zu strings, not %d", frets, std::strlen(frets), strings);
    d.chord.SetStrings(static_cast<int16_t>(strings));
    d.chord.TopFret = static_cast<int16_t>(topFret);
    for (int s = 1; s <= strings; ++s) {
        const char c = frets[s - 1];
        d.chord.Frets[s] = c == 'x' ? Fingering::Muted : static_cast<int16_t>(c - '0');
    }
    d.geometry = StandardGeometry(strings);
    d.fingers = nothingChosen(strings);
    d.name = QString::fromUtf8(name);
    return d;
}

ChordDiagram styled(ChordDiagram d, DiagramStyle::Look look, bool leftHanded,
                    DotLabels labels = DotLabels::Fingers, bool markRoot = false)
{
    d.style.look = look;
    d.style.leftHanded = leftHanded;
    d.style.dotLabels = labels;
    d.style.markRoot = markRoot;
    return d;
}

} // namespace

class tst_DiagramStamps : public QObject
{
    Q_OBJECT

private slots:
    void keptShapesDrawLikeFilledOnes();
    void numberedDotsDrawLikeFilledOnes();
};

void tst_DiagramStamps::keptShapesDrawLikeFilledOnes()
{
    using Look = DiagramStyle::Look;
    ChordDiagram capo = styled(diagram("x32010", "C"), Look::SongSheet, false);
    capo.capo = 3;
    ChordDiagram under = styled(diagram("133211", "FMaj"), Look::SongSheet, false);
    under.style.fingerNumbers = DiagramStyle::FingerNumbers::UnderStrings;
    ChordDiagram thumb = styled(diagram("320003", "G"), Look::SongSheet, true);
    thumb.fingers = {'T', NotChosen, NotChosen, NotChosen, NotChosen, '4'};
    const std::vector<ChordDiagram> chords {
        styled(diagram("133211", "FMaj"), Look::SongSheet, true),
        styled(diagram("133211", "FMaj"), Look::SongSheet, false),
        // The same shapes elsewhere: stamps of the chord before must not stand in for them.
        styled(diagram("244322", "F#Maj", 2), Look::SongSheet, true),
        styled(diagram("x02220", "A"), Look::SongSheet, false, DotLabels::Notes, true),
        styled(diagram("x02220", "A"), Look::SongSheet, true, DotLabels::Intervals, true),
        styled(diagram("x35553", "Cm7(add11)/Bb jfÅ", 10), Look::SongSheet, false),
        styled(diagram("xx0232", "D"), Look::SongSheet, false, DotLabels::None),
        capo,
        under,
        thumb,
        styled(diagram("x32010", "CMaj"), Look::Classic, false),
        styled(diagram("x32010", "CMaj"), Look::Classic, true, DotLabels::Intervals, true),
        styled(diagram("0x5x0x", "G#/A-7A5 and a name far too long", 24), Look::Classic, false),
        styled(diagram("000000", "Em11"), Look::SongSheet, false, DotLabels::Fingers, false),
        styled(diagram("0003", "C", 1, "ukulele"), Look::SongSheet, true, DotLabels::Notes),
        styled(diagram("00000", "G", 1, "banjo"), Look::SongSheet, false),
        styled(diagram("70000", "G", 3, "banjo"), Look::Classic, false),
        styled(diagram("x133211", "Bm", 2, "7-string-guitar"), Look::SongSheet, false),
        styled(diagram("xx355433", "Gm", 3, "8-string-guitar"), Look::Classic, true,
               DotLabels::Notes),
    };
    std::vector<qreal> scales;
    for (int zoom = 1; zoom <= 6; ++zoom)
        scales.push_back(TwipsPerPixel / qreal(zoom));

    // Outside the application's thread nothing is kept: every shape is filled.
    std::vector<QImage> filled;
    std::thread worker([&] {
        for (const qreal scale : scales) {
            for (const ChordDiagram &chord : chords)
                filled.push_back(renderDiagram(chord, scale));
        }
    });
    worker.join();

    // The first pass makes the stamps, the second copies them.
    for (int pass = 1; pass <= 2; ++pass) {
        std::size_t i = 0;
        for (const qreal scale : scales) {
            for (const ChordDiagram &chord : chords) {
                const QImage kept = renderDiagram(chord, scale);
                if (kept != filled[i]) {
                    QFAIL(qPrintable(QStringLiteral("pass %1, %2 at %3 twips per pixel")
                                         .arg(pass)
                                         .arg(chord.name)
                                         .arg(scale)));
                }
                ++i;
            }
        }
    }
}

void tst_DiagramStamps::numberedDotsDrawLikeFilledOnes()
{
    // Every finger's number on every string and row, on strings as close as the eight-string
    // guitar's, and barres of one finger across strings, in the song-sheet look at every zoom:
    // whether a number's ink meets the antialiased edge of its disc depends on where they lie.
    std::vector<ChordDiagram> chords;
    constexpr std::array<char, 5> Fingers {'1', '2', '3', '4', 'T'};
    for (const char *instrument : {"guitar", "7-string-guitar", "8-string-guitar", "ukulele"}) {
        const int strings = findInstrument(instrument)->strings();
        for (int shift = 0; shift < 5; ++shift) {
            std::string frets;
            for (int s = 0; s < strings; ++s)
                frets += char('1' + (s + shift) % 5);
            for (const bool leftHanded : {false, true}) {
                ChordDiagram d = styled(diagram(frets.c_str(), "", 3, instrument),
                                        DiagramStyle::Look::SongSheet, leftHanded);
                for (int s = 0; s < strings; ++s)
                    d.fingers[std::size_t(s)] = Fingers[std::size_t(s + shift) % Fingers.size()];
                chords.push_back(d);
            }
        }
    }
    for (const char *frets : {"111111", "133211", "x13331", "xx3333", "555555"}) {
        for (const bool leftHanded : {false, true}) {
            chords.push_back(
                styled(diagram(frets, "B", 2), DiagramStyle::Look::SongSheet, leftHanded));
        }
    }

    const auto render = [&chords] {
        std::vector<QImage> pictures;
        for (int zoom = 1; zoom <= 6; ++zoom) {
            for (const ChordDiagram &chord : chords)
                pictures.push_back(renderDiagram(chord, TwipsPerPixel / qreal(zoom)));
        }
        return pictures;
    };
    // Outside the application's thread nothing is kept: every shape is filled.
    std::vector<QImage> filled;
    std::thread worker([&] { filled = render(); });
    worker.join();
    // The first pass makes the stamps, the second copies them.
    for (int pass = 1; pass <= 2; ++pass) {
        const std::vector<QImage> kept = render();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (kept[i] != filled[i])
                QFAIL(qPrintable(QStringLiteral("pass %1, picture %2").arg(pass).arg(i)));
        }
    }
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_DiagramStamps test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diagramstamps.moc"
