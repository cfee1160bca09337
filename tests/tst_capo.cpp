// Tuning > Capo in the main window: the chord is named as it sounds with the capo on, Name As
// also offers the shape's name, each change of capo is one undo step, and the picture shows the
// capo while the picture without one stays as it always was.

#include "diagrampress.h"
#include "edithistory.h"
#include "frmmain.h"
#include "picchord.h"
#include "readings.h"
#include "renderer.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QUndoStack>

#include <memory>

class tst_Capo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesWhatSounds_data();
    void namesWhatSounds();
    void nameAsOffersTheShape();
    void undoRedo();
    void pictureWithoutCapoUnchanged();
    void capoDrawn_data();
    void capoDrawn();

private:
    void capo(int fret);
    QString topReading() const;
    QList<QAction *> nameAs();

    std::unique_ptr<frmMain> w;
};

void tst_Capo::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_Capo::cleanup()
{
    w.reset();
}

// As the menu item does it: Tuning > Capo > None or Fret N.
void tst_Capo::capo(int fret)
{
    auto *item = w->findChild<QAction *>(QStringLiteral("mnuCapo(%1)").arg(fret));
    QVERIFY(item);
    QVERIFY(w->mnuTuning->findChild<QMenu *>(QStringLiteral("mnuCapo")));
    item->trigger();
    QVERIFY(item->isChecked());
}

QString tst_Capo::topReading() const
{
    const Readings readings = readChord(w->Naming->state().named);
    return readings.empty() ? QString()
                            : QString::fromStdString(symbol(*readings.begin(), Spelling::Charts));
}

// Chord > Name As as it is listed when the Chord menu opens.
QList<QAction *> tst_Capo::nameAs()
{
    emit w->mnuChord->aboutToShow();
    auto *menu = w->findChild<QMenu *>(QStringLiteral("mnuNameAs"));
    return menu ? menu->actions() : QList<QAction *>();
}

void tst_Capo::namesWhatSounds_data()
{
    QTest::addColumn<QByteArray>("shape");
    QTest::addColumn<int>("fret");
    QTest::addColumn<QString>("classic");
    QTest::addColumn<QString>("reading");
    QTest::newRow("C shape, capo 3: Eb") << QByteArray("x32010") << 3 << "D#/E-Maj"
                                         << "Eb";
    QTest::newRow("G shape, capo 2: A") << QByteArray("320003") << 2 << "AMaj"
                                        << "A";
    QTest::newRow("Em shape, capo 5: Am") << QByteArray("022000") << 5 << "AMin"
                                          << "Am";
    QTest::newRow("D shape, capo 12: D again") << QByteArray("xx0232") << 12 << "DMaj"
                                               << "D";
    QTest::newRow("no capo: C") << QByteArray("x32010") << 0 << "CMaj"
                                << "C";
}

// The capo before the shape or after it: either way the chord sounds the same.
void tst_Capo::namesWhatSounds()
{
    QFETCH(QByteArray, shape);
    QFETCH(int, fret);
    QFETCH(QString, classic);
    QFETCH(QString, reading);

    pressFingering(w->picChord, shape.constData());
    capo(fret);
    QCOMPARE(w->ChordName, classic);
    QCOMPARE(topReading(), reading);

    w = std::make_unique<frmMain>();
    capo(fret);
    pressFingering(w->picChord, shape.constData());
    QCOMPARE(w->ChordName, classic);
    QCOMPARE(topReading(), reading);
    // The sounding chord's readings are offered; the shape's name only with a capo on.
    QStringList offered;
    for (QAction *item : nameAs())
        offered << item->text();
    QVERIFY2(offered.contains(reading), qPrintable(offered.join(QLatin1Char(','))));
    const auto *shapeItem = w->findChild<QAction *>(QStringLiteral("mnuNameAsShape"));
    QCOMPARE(shapeItem != nullptr && offered.contains(shapeItem->text()), fret > 0);
}

void tst_Capo::nameAsOffersTheShape()
{
    pressFingering(w->picChord, "x32010");
    capo(3);
    QAction *shape = nullptr;
    for (QAction *item : nameAs()) {
        if (item->objectName() == QLatin1String("mnuNameAsShape"))
            shape = item;
    }
    QVERIFY(shape);
    QCOMPARE(shape->text(), QStringLiteral("C (shape, capo 3)"));
    QVERIFY(!shape->isChecked());

    shape->trigger();
    QCOMPARE(w->ChordName, QStringLiteral("C"));
    QCOMPARE(w->mnuUndo->text(), QStringLiteral("Undo Name As"));
    for (QAction *item : nameAs()) {
        if (item->objectName() == QLatin1String("mnuNameAsShape"))
            QVERIFY(item->isChecked());
    }
    // A picked name stays when the capo moves; a press names what sounds again: C/E behind
    // capo 5 is F/A.
    capo(5);
    QCOMPARE(w->ChordName, QStringLiteral("C"));
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(17, 10));
    QCOMPARE(topReading(), QStringLiteral("F/A"));

    w->mnuUndo->trigger();
    QCOMPARE(w->ChordName, QStringLiteral("C"));
    w->mnuUndo->trigger();
    QCOMPARE(w->ChordName, QStringLiteral("C"));
    w->mnuUndo->trigger();
    QCOMPARE(w->ChordName, QStringLiteral("D#/E-Maj"));
}

void tst_Capo::undoRedo()
{
    pressFingering(w->picChord, "x32010");
    const QImage plain = w->picChord->image();
    const int steps = w->History->stack().count();

    capo(3);
    const QImage capoed = w->picChord->image();
    QVERIFY(capoed != plain);
    QCOMPARE(w->History->stack().count(), steps + 1);
    QCOMPARE(w->mnuUndo->text(), QStringLiteral("Undo Capo"));
    // Picking the fret the capo is on changes nothing and leaves no step.
    capo(3);
    QCOMPARE(w->History->stack().count(), steps + 1);

    w->mnuUndo->trigger();
    QCOMPARE(w->ChordName, QStringLiteral("CMaj"));
    QCOMPARE(w->picChord->image(), plain);
    QVERIFY(w->findChild<QAction *>(QStringLiteral("mnuCapo(0)"))->isChecked());
    QCOMPARE(w->mnuRedo->text(), QStringLiteral("Redo Capo"));

    w->mnuRedo->trigger();
    QCOMPARE(w->ChordName, QStringLiteral("D#/E-Maj"));
    QCOMPARE(w->picChord->image(), capoed);
    QVERIFY(w->findChild<QAction *>(QStringLiteral("mnuCapo(3)"))->isChecked());

    // A press after the capo goes back in its own step; the capo stays.
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(17, 10));
    w->mnuUndo->trigger();
    QCOMPARE(w->ChordName, QStringLiteral("D#/E-Maj"));
    QVERIFY(w->findChild<QAction *>(QStringLiteral("mnuCapo(3)"))->isChecked());
}

// Without a capo, and after the capo is taken off again, the picture is the one the renderer has
// always drawn for the fingering and its name.
void tst_Capo::pictureWithoutCapoUnchanged()
{
    pressFingering(w->picChord, "x32010");
    QImage expected;
    SetFrets(expected, StandardGeometry(), w->Chord);
    DrawChordName(expected, QStringLiteral("CMaj"));
    QCOMPARE(w->picChord->image(), expected);

    capo(7);
    QVERIFY(w->picChord->image() != expected);
    capo(0);
    QCOMPARE(w->ChordName, QStringLiteral("CMaj"));
    QCOMPARE(w->picChord->image(), expected);
}

namespace {

Fingering fingering(std::initializer_list<int16_t> frets, int16_t topFret)
{
    Fingering chord;
    int s = 1;
    for (const int16_t fret : frets)
        chord.Frets[s++] = fret;
    chord.TopFret = topFret;
    return chord;
}

// Rows whose pixels differ between two pictures of the same size.
QList<int> differingRows(const QImage &a, const QImage &b)
{
    QList<int> rows;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                rows << y;
                break;
            }
        }
    }
    return rows;
}

} // namespace

void tst_Capo::capoDrawn_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("classic 1x") << false << 1.0;
    QTest::newRow("classic 4x") << false << 4.0;
    QTest::newRow("song sheet 2x") << true << 2.0;
}

// Shape x32010 behind capo 3 is the picture of x32010 with top fret 4 (the numbers count from
// the nut) and the capo's bar over the top of the box; a shape higher up the neck shows no bar.
void tst_Capo::capoDrawn()
{
    QFETCH(bool, sheet);
    QFETCH(qreal, scale);
    DiagramStyle style;
    style.look = sheet ? DiagramStyle::Look::SongSheet : DiagramStyle::Look::Classic;
    const qreal twips = TwipsPerPixel / scale;
    const auto draw = [&](const Fingering &chord, int capo) {
        ChordDiagram diagram {chord, QStringLiteral("Eb"), StandardGeometry(), NothingChosen,
                              style};
        diagram.capo = capo;
        return renderDiagram(diagram, twips);
    };
    const Fingering shape = fingering({-1, 3, 2, 0, 1, 0}, 1);

    const QImage capoed = draw(shape, 3);
    const QImage numbered = draw(fingering({-1, 3, 2, 0, 1, 0}, 4), 0);
    const QList<int> rows = differingRows(capoed, numbered);
    QVERIFY(!rows.isEmpty());
    // The bar, five rows of the 88 x 85 picture, over the top of the box only.
    const int top = qFloor((sheet ? 14 : 17) * scale), bottom = qCeil((sheet ? 19 : 22) * scale);
    QVERIFY2(rows.first() >= top - 1 && rows.last() <= bottom,
             qPrintable(QStringLiteral("rows %1..%2").arg(rows.first()).arg(rows.last())));
    // Its middle, between strings 3 and 4, is the capo's grey.
    const QColor middle =
        capoed.pixelColor(qRound(47 * scale + (sheet ? 3 * scale : 0)), (top + bottom) / 2);
    QCOMPARE(middle, QColor(0x50, 0x50, 0x50));

    // Behind the capo at the fifth fret of the shape: frets 8 on, no bar in view.
    QCOMPARE(draw(fingering({-1, 3, 2, 0, 1, 0}, 5), 3),
             draw(fingering({-1, 3, 2, 0, 1, 0}, 8), 0));
    // No capo: exactly the picture as drawn before the capo existed.
    QCOMPARE(draw(shape, 0),
             renderDiagram({shape, QStringLiteral("Eb"), StandardGeometry(), NothingChosen, style},
                           twips));
}

QTEST_MAIN(tst_Capo)
#include "tst_capo.moc"
