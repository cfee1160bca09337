// Chord > Find Chord... through the real main window: the dialog opens on the window's chord,
// lists the voicings for the tuning boxes, moves through them by key, and puts the one chosen on
// the diagram (fingering, top fret, the name the window's naming gives it) as one undo step;
// Cancel leaves everything as it was; where nothing can be listed the dialog says why.

#include "application.h"
#include "chordnaming.h"
#include "diagrampainter.h"
#include "diagrampress.h"
#include "findchorddialog.h"
#include "fingeringtext.h"
#include "frmmain.h"
#include "modaldriver.h"
#include "picchord.h"
#include "renderer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

// What the dialog showed when the test's step ran.
struct DialogView
{
    QString root, type, bass;
    QString position; // "1 of 380"
    QString message; // empty while voicings are listed
    bool listShown = false;
    bool okEnabled = false;
};

template<typename T> T *child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QString::fromLatin1(name));
}

DialogView viewOf(QWidget *dialog)
{
    DialogView view;
    view.root = child<QComboBox>(dialog, "cboRoot")->currentText();
    view.type = child<QComboBox>(dialog, "cboType")->currentText();
    view.bass = child<QComboBox>(dialog, "cboBass")->currentText();
    view.position = child<QLabel>(dialog, "lblPosition")->text();
    auto *list = child<QListView>(dialog, "lstVoicings");
    view.listShown = list->isVisible();
    auto *message = child<QLabel>(dialog, "lblMessage");
    view.message = message->isVisible() ? message->text() : QString();
    view.okEnabled =
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
    return view;
}

// Chooses in a combo box by its text, as the user would; false when it has no such item.
bool choose(QWidget *dialog, const char *combo, const QString &text)
{
    auto *box = child<QComboBox>(dialog, combo);
    const int index = box->findText(text);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

QString fretsOf(const Fingering &fingering)
{
    return QString::fromStdString(formatFrets(absoluteFrets(fingering)));
}

} // namespace

class tst_FindChord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appliesTheChosenVoicing_data();
    void appliesTheChosenVoicing();
    void keysMoveThroughTheVoicings();
    void cancelChangesNothing();
    void opensOnTheWindowsChord();
    void saysWhyNothingIsListed();
    void listsInTheWindowsStyle();

private:
    void play(const char *fingering);
    QImage expectedPicture() const;

    std::unique_ptr<frmMain> w;
};

void tst_FindChord::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_FindChord::cleanup()
{
    w.reset();
}

void tst_FindChord::play(const char *fingering)
{
    pressFingering(w->picChord, fingering);
}

QImage tst_FindChord::expectedPicture() const
{
    QImage picture(88, 85, QImage::Format_RGB32);
    SetFrets(picture, StandardGeometry(), w->Chord);
    DrawChordName(picture, w->ChordName);
    return picture;
}

void tst_FindChord::appliesTheChosenVoicing_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("chartNames");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("type"); // as the type box lists it on that root
    QTest::addColumn<QString>("bass"); // "None" or a note
    QTest::addColumn<int>("rights"); // Right presses from the first voicing
    QTest::addColumn<bool>("enter"); // Enter on the list, or a click on OK
    QTest::addColumn<QString>("frets");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("name");

    const struct
    {
        const char *tag;
        int preset;
        bool chartNames;
        const char *root, *type, *bass;
        int rights;
        bool enter;
        const char *frets;
        int topFret;
        const char *name;
    } rows[] = {
        {"C, the classic name", 0, false, "C", "C", "None", 0, false, "x32010", 1, "CMaj"},
        {"C with Chart Names", 0, true, "C", "C", "None", 0, true, "x32010", 1, "C"},
        {"Am7/G with Chart Names", 0, true, "A", "Am7", "G", 0, false, "302010", 1, "Am7/G"},
        {"Ebm, the E shape at fret 11 first", 0, true, "Eb", "Ebm", "None", 0, true,
         "11 13 13 11 11 11", 11, "Ebm"},
        {"Drop D: D", 1, true, "D", "D", "None", 0, false, "000232", 1, "D"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.tag) << row.preset << row.chartNames << row.root << row.type << row.bass
                               << row.rights << row.enter << row.frets << row.topFret << row.name;
}

void tst_FindChord::appliesTheChosenVoicing()
{
    QFETCH(int, preset);
    QFETCH(bool, chartNames);
    QFETCH(QString, root);
    QFETCH(QString, type);
    QFETCH(QString, bass);
    QFETCH(int, rights);
    QFETCH(bool, enter);
    w->mnuStandard[preset]->trigger();
    if (chartNames)
        w->findChild<QAction *>(QStringLiteral("mnuChartNames"))->setChecked(true);
    play("x02210");
    const Fingering before = w->Chord;

    ModalDriver driver;
    QString listed;
    driver.then([&](QWidget *dialog) {
        QVERIFY(choose(dialog, "cboRoot", root));
        QVERIFY(choose(dialog, "cboType", type));
        QVERIFY(choose(dialog, "cboBass", bass));
        auto *list = child<QListView>(dialog, "lstVoicings");
        for (int i = 0; i < rights; ++i)
            QTest::keyClick(list, Qt::Key_Right);
        listed = list->currentIndex().data().toString();
        if (enter)
            QTest::keyClick(list, Qt::Key_Return);
        else
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    QTEST(listed, "frets");
    QTEST(fretsOf(w->Chord), "frets");
    QTEST(int(w->Chord.TopFret), "topFret");
    QTEST(w->ChordName, "name");
    QCOMPARE(w->picChord->image(), expectedPicture());

    // One step undoes it all.
    QCOMPARE(w->mnuUndo->text(), "Undo Find Chord");
    w->mnuUndo->trigger();
    QCOMPARE(w->Chord.Frets, before.Frets);
    QCOMPARE(w->Chord.TopFret, before.TopFret);
    QCOMPARE(w->ChordName, chartNames ? "Am" : "AMin");
}

// The list has the keys from the start; the arrows and Page Up / Page Down move through it, the
// position follows, and a double-click chooses.
void tst_FindChord::keysMoveThroughTheVoicings()
{
    ModalDriver driver;
    QStringList positions;
    QString doubleClicked;
    driver.then([&](QWidget *dialog) {
        auto *list = child<QListView>(dialog, "lstVoicings");
        // The focus lands once the window system has activated the dialog.
        QVERIFY(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, 5000));
        positions << viewOf(dialog).position;
        auto *position = child<QLabel>(dialog, "lblPosition");
        for (Qt::Key key :
             {Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Left}) {
            QTest::keyClick(list, key);
            positions << position->text();
        }
        const QModelIndex third = list->model()->index(2, 0);
        doubleClicked = third.data().toString();
        const QPoint at = list->visualRect(third).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    // C major in standard tuning; four voicings to a row.
    QCOMPARE(positions.size(), 6);
    QCOMPARE(positions[0], "1 of 380");
    QCOMPARE(positions[1], "2 of 380");
    QCOMPARE(positions[2], "6 of 380");
    const int afterPageDown = positions[3].section(' ', 0, 0).toInt();
    QVERIFY2(afterPageDown > 6, qPrintable(positions[3]));
    QCOMPARE(positions[4], "6 of 380");
    QCOMPARE(positions[5], "5 of 380");
    QCOMPARE(doubleClicked, "8 10 10 9 8 8");
    QCOMPARE(fretsOf(w->Chord), doubleClicked);
}

void tst_FindChord::cancelChangesNothing()
{
    w->findChild<QAction *>(QStringLiteral("mnuChartNames"))->setChecked(true);
    play("x02210");
    const Fingering chord = w->Chord;
    const QString name = w->ChordName;
    const ChordNaming::State naming = w->Naming->state();
    const QImage picture = w->picChord->image();
    const QString undo = w->mnuUndo->text();

    for (const bool escape : {false, true}) {
        ModalDriver driver;
        driver.then([escape](QWidget *dialog) {
            choose(dialog, "cboRoot", QStringLiteral("G"));
            QTest::keyClick(child<QListView>(dialog, "lstVoicings"), Qt::Key_Right);
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        w->mnuFindChord->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

        QCOMPARE(w->Chord.Frets, chord.Frets);
        QCOMPARE(w->Chord.TopFret, chord.TopFret);
        QCOMPARE(w->ChordName, name);
        QVERIFY(w->Naming->state() == naming);
        QCOMPARE(w->picChord->image(), picture);
        QCOMPARE(w->mnuUndo->text(), undo);
    }
}

void tst_FindChord::opensOnTheWindowsChord()
{
    const struct
    {
        const char *fingering, *root, *type, *bass;
    } rows[] = {
        {"xxxxxx", "C", "C", "None"}, // nothing sounds
        {"x02210", "A", "Am", "None"},
        {"032010", "C", "C", "E"},
    };
    for (const auto &row : rows) {
        w->cmdClear->click();
        play(row.fingering);
        ModalDriver driver;
        DialogView view;
        driver.then([&view](QWidget *dialog) {
            view = viewOf(dialog);
            qobject_cast<QDialog *>(dialog)->reject();
        });
        w->mnuFindChord->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));
        QCOMPARE(view.root, row.root);
        QCOMPARE(view.type, row.type);
        QCOMPARE(view.bass, row.bass);
        QVERIFY(view.listShown);
        QCOMPARE(view.position.section(' ', 0, 0), "1");
    }
}

void tst_FindChord::saysWhyNothingIsListed()
{
    DialogView noReading, backAgain, badBox;
    ModalDriver driver;
    driver.then([&](QWidget *dialog) {
        choose(dialog, "cboRoot", QStringLiteral("C"));
        choose(dialog, "cboType", QStringLiteral("C6"));
        choose(dialog, "cboBass", QStringLiteral("G"));
        noReading = viewOf(dialog);
        choose(dialog, "cboBass", QStringLiteral("None"));
        backAgain = viewOf(dialog);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();

    // A box whose text is no note name; the popup never writes one, so the test does.
    w->txtTuning[3]->setText(QStringLiteral("x"));
    driver.then([&](QWidget *dialog) {
        badBox = viewOf(dialog);
        // Accepting with nothing listed changes nothing either.
        qobject_cast<QDialog *>(dialog)->accept();
    });
    const Fingering before = w->Chord;
    const QString undo = w->mnuUndo->text();
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    QCOMPARE(noReading.message, "No fingering is read as C6/G: its notes are read as Am7/G.");
    QVERIFY(!noReading.listShown);
    QVERIFY(!noReading.okEnabled);
    QCOMPARE(noReading.position, "");
    QCOMPARE(backAgain.message, "");
    QVERIFY(backAgain.listShown);
    QVERIFY(backAgain.okEnabled);

    QCOMPARE(badBox.message,
             "String 4 is tuned to \"x\", which is no note name. Choose its note in the tuning "
             "box first.");
    QVERIFY(!badBox.okEnabled);
    QCOMPARE(w->Chord.Frets, before.Frets);
    QCOMPARE(w->mnuUndo->text(), undo);
}

// With View > Song Sheet and Left-Handed, the list draws each voicing as the window would.
void tst_FindChord::listsInTheWindowsStyle()
{
    w->findChild<QAction *>("mnuStyleSheet")->trigger();
    w->findChild<QAction *>("mnuLeftHanded")->trigger();
    play("x32010");
    ModalDriver driver;
    QImage cell;
    std::optional<Fingering> shown;
    driver.then([&](QWidget *dialog) {
        auto *list = child<QListView>(dialog, "lstVoicings");
        const QRect item = list->visualRect(list->currentIndex());
        const QSize size = diagramPixelSize(10);
        const QPoint topLeft(item.left() + (item.width() - size.width()) / 2, item.top() + 6);
        cell = list->viewport()->grab().toImage().copy(QRect(topLeft, size));
        shown = qobject_cast<FindChordDialog *>(dialog)->chosenFingering();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));
    QVERIFY(shown);
    ChordDiagram expected {*shown, QString()};
    expected.style = w->picChord->diagram().style;
    QVERIFY(expected.style.leftHanded);
    QCOMPARE(cell.convertToFormat(QImage::Format_RGB32), renderDiagram(expected, 10));
    QVERIFY(cell.convertToFormat(QImage::Format_RGB32) != renderDiagram({*shown, QString()}, 10));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_FindChord test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_findchord.moc"
