// Chord > Find Chord... through the real main window: the dialog opens on the window's chord,
// lists the voicings for the tuning boxes, moves through them by key, and puts the one chosen on
// the diagram (fingering, top fret, the name the window's naming gives it) as one undo step;
// Cancel leaves everything as it was; where nothing can be listed the dialog says why. The near
// fret, movable and difficulty choices narrow the list as the finder's filter does, each voicing
// shows the hand model's difficulty word, and Page Up / Page Down move by the page the list shows.

#include "application.h"
#include "chordnaming.h"
#include "diagrampainter.h"
#include "diagrampress.h"
#include "findchorddialog.h"
#include "fingeringtext.h"
#include "frmmain.h"
#include "handmodel.h"
#include "modaldriver.h"
#include "picchord.h"
#include "renderer.h"
#include "voicingmodel.h"
#include "voicings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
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

// Every row the list shows, as its chart text ("x32010").
QStringList listed(QWidget *dialog)
{
    const QAbstractItemModel *model = child<QListView>(dialog, "lstVoicings")->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

QStringList chartTexts(const std::vector<Voicing> &voicings)
{
    QStringList texts;
    for (const Voicing &voicing : voicings)
        texts << QString::fromStdString(formatFrets(voicing.frets));
    return texts;
}

// The items the list shows whole, with its scrolling where it is.
int wholeItemsShown(QListView *list)
{
    int shown = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown += list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)))
            ? 1
            : 0;
    return shown;
}

// The picture the list draws for its current voicing, as the user sees it.
QImage currentCell(QListView *list)
{
    const QRect item = list->visualRect(list->currentIndex());
    const QSize size = diagramPixelSize(10);
    const QPoint topLeft(item.left() + (item.width() - size.width()) / 2, item.top() + 6);
    return list->viewport()->grab().toImage().copy(QRect(topLeft, size));
}

int positionOf(QWidget *dialog)
{
    return child<QLabel>(dialog, "lblPosition")->text().section(' ', 0, 0).toInt();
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
    void notesInTheDotsFollowTheWindowsTuning();
    void choicesNarrowTheList_data();
    void choicesNarrowTheList();
    void choicesThatLeaveNothingSaySo();
    void difficultyWordsComeFromTheHandModel();
    void pageKeysMoveByTheShownPage();
    void choicesAreReachedByKeys();
    void choicesOnEveryInstrument();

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
        cell = currentCell(list);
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

// Notes in the dots are those of the window's tuning: in Drop D the low string pressed at fret 2
// sounds E, where the standard tuning would give F#.
void tst_FindChord::notesInTheDotsFollowTheWindowsTuning()
{
    w->mnuStandard[1]->trigger(); // Drop D
    w->findChild<QAction *>("mnuLabelsNotes")->trigger();
    play("222100");
    ModalDriver driver;
    QImage cell;
    std::optional<Fingering> shown;
    driver.then([&](QWidget *dialog) {
        auto *list = child<QListView>(dialog, "lstVoicings");
        // The first voicing listed that presses the low string.
        const auto *model = qobject_cast<const VoicingModel *>(list->model());
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->fingering(row).Frets[1] > 0) {
                list->setCurrentIndex(model->index(row));
                list->scrollTo(model->index(row));
                break;
            }
        }
        cell = currentCell(list);
        shown = qobject_cast<FindChordDialog *>(dialog)->chosenFingering();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));
    QVERIFY(shown);
    QVERIFY2(shown->Frets[1] > 0, "a listed shape presses the low string");
    ChordDiagram expected {*shown, QString()};
    expected.style = w->picChord->diagram().style;
    QCOMPARE(expected.style.dotLabels, DotLabels::Notes);
    expected.tuning = openClassesOf(OpenStrings {"D", "A", "D", "G", "B", "E"});
    ChordDiagram standard = expected;
    standard.tuning.reset();
    QVERIFY(renderDiagram(expected, 10) != renderDiagram(standard, 10));
    QCOMPARE(cell.convertToFormat(QImage::Format_RGB32), renderDiagram(expected, 10));
}

// The list each choice leaves is the finder's filter over the chord's voicings, in their order; the
// choices also hold for what is listed, checked from the chart texts themselves.
void tst_FindChord::choicesNarrowTheList_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("nearFret"); // -1: any
    QTest::addColumn<bool>("movable");
    QTest::addColumn<QString>("upTo");
    QTest::newRow("C near fret 8") << "C"
                                   << "C" << 8 << false << "hard";
    QTest::newRow("C near the nut") << "C"
                                    << "C" << 0 << false << "hard";
    QTest::newRow("G movable shapes") << "G"
                                      << "G" << -1 << true << "hard";
    QTest::newRow("F up to easy") << "F"
                                  << "F" << -1 << false << "easy";
    QTest::newRow("Am7 up to medium") << "A"
                                      << "Am7" << -1 << false << "medium";
    QTest::newRow("E7 all three") << "E"
                                  << "E7" << 7 << true << "medium";
}

void tst_FindChord::choicesNarrowTheList()
{
    QFETCH(QString, root);
    QFETCH(QString, type);
    QFETCH(int, nearFret);
    QFETCH(bool, movable);
    QFETCH(QString, upTo);

    ModalDriver driver;
    QStringList all, narrowed, words;
    Reading asked;
    DialogView view;
    driver.then([&](QWidget *dialog) {
        QVERIFY(choose(dialog, "cboRoot", root));
        QVERIFY(choose(dialog, "cboType", type));
        asked = qobject_cast<FindChordDialog *>(dialog)->chord();
        all = listed(dialog);
        child<QSpinBox>(dialog, "spnNear")->setValue(nearFret);
        if (movable)
            child<QCheckBox>(dialog, "chkMovable")->click();
        QVERIFY(choose(dialog, "cboHardest", upTo));
        narrowed = listed(dialog);
        const QAbstractItemModel *model = child<QListView>(dialog, "lstVoicings")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            words << model->index(row, 0).data(VoicingModel::DifficultyRole).toString();
        view = viewOf(dialog);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    const OpenPitchClasses standard = *openPitchClasses({"E", "A", "D", "G", "B", "E"});
    const std::vector<Voicing> voicings = findVoicings(asked, standard);
    VoicingFilter filter;
    if (nearFret >= 0)
        filter.nearFret = nearFret;
    filter.movableOnly = movable;
    filter.hardest = parseDifficulty(upTo.toStdString());
    QCOMPARE(all, chartTexts(voicings));
    QCOMPARE(narrowed, chartTexts(filterVoicings(voicings, filter)));
    QVERIFY(!narrowed.isEmpty());
    QVERIFY(narrowed.size() < all.size());
    QCOMPARE(view.position, QStringLiteral("1 of %1").arg(narrowed.size()));

    const int rank = upTo == "easy" ? 0 : upTo == "medium" ? 1 : 2;
    for (qsizetype i = 0; i < narrowed.size(); ++i) {
        const AbsoluteFrets frets = *parseFrets(narrowed[i].toStdString(), nullptr);
        int lowest = 0;
        for (const int16_t f : frets) {
            if (f > 0)
                lowest = lowest == 0 ? f : std::min<int>(lowest, f);
            if (movable)
                QVERIFY2(f != 0, qPrintable(narrowed[i]));
        }
        if (nearFret >= 0)
            QVERIFY2(std::abs(std::max(lowest, 1) - nearFret) <= 2, qPrintable(narrowed[i]));
        const int word = QStringList({"easy", "medium", "hard"}).indexOf(words[i]);
        QVERIFY2(word >= 0 && word <= rank, qPrintable(narrowed[i] + ' ' + words[i]));
    }
}

// A choice keeps the voicing chosen while it is still listed; choices that leave none say which,
// and once something is listed again the list opens on its best voicing.
void tst_FindChord::choicesThatLeaveNothingSaySo()
{
    ModalDriver driver;
    DialogView near, none, back;
    QString chosen, chosenNear, chosenBack, firstBack;
    driver.then([&](QWidget *dialog) {
        QVERIFY(choose(dialog, "cboRoot", QStringLiteral("C")));
        QVERIFY(choose(dialog, "cboType", QStringLiteral("C")));
        auto *list = child<QListView>(dialog, "lstVoicings");
        QTest::keyClick(list, Qt::Key_Right);
        chosen = list->currentIndex().data().toString();
        // Near the chosen voicing's own lowest fret, which keeps it.
        int lowest = 0;
        const AbsoluteFrets frets = *parseFrets(chosen.toStdString(), nullptr);
        for (const int16_t f : frets) {
            if (f > 0)
                lowest = lowest == 0 ? f : std::min<int>(lowest, f);
        }
        child<QSpinBox>(dialog, "spnNear")->setValue(lowest);
        near = viewOf(dialog);
        chosenNear = list->currentIndex().data().toString();
        // A movable C9 takes four fingers.
        QVERIFY(choose(dialog, "cboType", QStringLiteral("C9")));
        child<QSpinBox>(dialog, "spnNear")->setValue(3);
        child<QCheckBox>(dialog, "chkMovable")->click();
        QVERIFY(choose(dialog, "cboHardest", QStringLiteral("easy")));
        none = viewOf(dialog);
        QVERIFY(choose(dialog, "cboHardest", QStringLiteral("hard")));
        back = viewOf(dialog);
        firstBack = listed(dialog).value(0);
        chosenBack = list->currentIndex().data().toString();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    QVERIFY(!chosen.isEmpty());
    QCOMPARE(chosenNear, chosen);
    QVERIFY2(!near.position.endsWith(" of 380"), qPrintable(near.position));
    QCOMPARE(none.message,
             "No fingering of C9 is near fret 3, movable (no open strings) and easy.");
    QVERIFY(!none.listShown);
    QVERIFY(!none.okEnabled);
    QCOMPARE(none.position, "");
    QVERIFY(back.listShown);
    QVERIFY(back.okEnabled);
    QVERIFY2(back.position.startsWith("1 of "), qPrintable(back.position));
    QVERIFY(!firstBack.isEmpty());
    QCOMPARE(chosenBack, firstBack);
}

// The word under each voicing is the hand model's for its frets; the list holds all three words,
// and the delegate leaves room for it and draws it below the chart text.
void tst_FindChord::difficultyWordsComeFromTheHandModel()
{
    ModalDriver driver;
    QStringList texts, words, spoken;
    QImage wordLine, blankLine;
    driver.then([&](QWidget *dialog) {
        QVERIFY(choose(dialog, "cboRoot", QStringLiteral("F")));
        QVERIFY(choose(dialog, "cboType", QStringLiteral("F")));
        auto *list = child<QListView>(dialog, "lstVoicings");
        const QAbstractItemModel *model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            texts << index.data().toString();
            words << index.data(VoicingModel::DifficultyRole).toString();
            spoken << index.data(Qt::AccessibleTextRole).toString();
        }
        // The second caption line of the first cell, and the same height below the cell's text.
        const QRect item = list->visualRect(model->index(0, 0));
        const int lineHeight = list->fontMetrics().height();
        const int captionTop = item.top() + 6 + diagramPixelSize(10).height() + 3;
        const QImage cells = list->viewport()->grab().toImage();
        wordLine =
            cells.copy(QRect(item.left(), captionTop + lineHeight, item.width(), lineHeight));
        blankLine = cells.copy(
            QRect(item.left(), captionTop + 2 * lineHeight + 2, item.width(), lineHeight / 2));
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    QVERIFY(!texts.isEmpty());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const HandShape hand =
            holdFrets(*parseFrets(texts[i].toStdString(), nullptr), defaultTuning(guitar()));
        QVERIFY(hand.playable);
        const QString expected =
            QString::fromStdString(std::string(difficultyWord(difficulty(hand.cost))));
        QCOMPARE(words[i], expected);
        QVERIFY2(spoken[i].endsWith(", " + expected), qPrintable(spoken[i]));
    }
    QVERIFY(words.contains("easy"));
    QVERIFY(words.contains("medium"));
    QVERIFY(words.contains("hard"));

    const auto inked = [](const QImage &image) {
        const QRgb background = image.pixel(0, 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(inked(wordLine));
    QVERIFY(!inked(blankLine));
}

// Page Down moves by as many voicings as the list shows whole, in the same column, Page Up back;
// both stop at the ends. A larger dialog shows more, and the page grows with it.
void tst_FindChord::pageKeysMoveByTheShownPage()
{
    ModalDriver driver;
    struct Step
    {
        int page = 0;
        QList<int> positions;
        bool shownAfterMove = false;
    };
    Step small, large;
    int last = 0;
    QList<int> ends;
    driver.then([&](QWidget *dialog) {
        auto *list = child<QListView>(dialog, "lstVoicings");
        const auto pageThrough = [&](Step &step) {
            list->setCurrentIndex(list->model()->index(0, 0));
            list->scrollToTop();
            step.page = wholeItemsShown(list);
            for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
                QTest::keyClick(list, key);
                step.positions << positionOf(dialog);
            }
            step.shownAfterMove =
                list->viewport()->rect().contains(list->visualRect(list->currentIndex()));
        };
        pageThrough(small);
        dialog->resize(dialog->width() + 300, dialog->height() + 300);
        QVERIFY(QTest::qWaitFor([&] { return wholeItemsShown(list) > small.page; }, 5000));
        pageThrough(large);

        last = list->model()->rowCount();
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Left);
        QTest::keyClick(list, Qt::Key_PageDown);
        ends << positionOf(dialog);
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Right);
        QTest::keyClick(list, Qt::Key_PageUp);
        ends << positionOf(dialog);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    // The dialog opens showing two rows of four.
    QVERIFY2(small.page >= 8, qPrintable(QString::number(small.page)));
    QVERIFY2(large.page > small.page, qPrintable(QString::number(large.page)));
    for (const Step &step : {small, large}) {
        QCOMPARE(step.positions, QList<int>({1 + step.page, 1 + 2 * step.page, 1 + step.page}));
        QVERIFY(step.shownAfterMove);
    }
    QCOMPARE(ends, QList<int>({last, 1}));
}

// Each new choice has a mnemonic on its label and a place in the tab order after the bass.
void tst_FindChord::choicesAreReachedByKeys()
{
    ModalDriver driver;
    QStringList focused;
    bool movable = false;
    QStringList tabbed;
    driver.then([&](QWidget *dialog) {
        auto *list = child<QListView>(dialog, "lstVoicings");
        QVERIFY(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, 5000));
        for (const Qt::Key key : {Qt::Key_E, Qt::Key_U, Qt::Key_M}) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            focused << QApplication::focusWidget()->objectName();
        }
        // A mnemonic clicks its check box after a short animation.
        auto *box = child<QCheckBox>(dialog, "chkMovable");
        movable = QTest::qWaitFor([box] { return box->isChecked(); }, 2000);
        child<QComboBox>(dialog, "cboBass")->setFocus();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // The spin box's own line edit has the focus inside it.
            QWidget *at = QApplication::focusWidget();
            while (at && at->objectName().isEmpty())
                at = at->parentWidget();
            tabbed << (at ? at->objectName() : QString());
        }
        qobject_cast<QDialog *>(dialog)->reject();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));

    QCOMPARE(focused, QStringList({"spnNear", "cboHardest", "chkMovable"}));
    QVERIFY(movable);
    QCOMPARE(tabbed, QStringList({"spnNear", "chkMovable", "cboHardest"}));
}

// On every instrument the choices narrow that instrument's voicings as the filter does.
void tst_FindChord::choicesOnEveryInstrument()
{
    for (const Instrument &instrument : instruments()) {
        const QString id =
            QString::fromLatin1(instrument.id.data(), qsizetype(instrument.id.size()));
        w->findChild<QAction *>(QStringLiteral("mnuInstrument(%1)").arg(id))->trigger();
        ModalDriver driver;
        QStringList narrowed;
        Reading asked;
        bool shown = false;
        driver.then([&](QWidget *dialog) {
            QVERIFY(choose(dialog, "cboRoot", QStringLiteral("D")));
            QVERIFY(choose(dialog, "cboType", QStringLiteral("D")));
            asked = qobject_cast<FindChordDialog *>(dialog)->chord();
            child<QCheckBox>(dialog, "chkMovable")->click();
            QVERIFY(choose(dialog, "cboHardest", QStringLiteral("medium")));
            narrowed = listed(dialog);
            shown = viewOf(dialog).listShown;
            qobject_cast<QDialog *>(dialog)->reject();
        });
        w->mnuFindChord->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(id + driver.problems().join('\n')));
        VoicingFilter filter;
        filter.movableOnly = true;
        filter.hardest = Difficulty::Medium;
        const QStringList expected =
            chartTexts(filterVoicings(findVoicings(asked, defaultTuning(instrument)), filter));
        // Where the choices leave nothing, the dialog says so instead of listing.
        QVERIFY2(shown == !expected.isEmpty(), qPrintable(id));
        QCOMPARE(narrowed, expected);
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_FindChord test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_findchord.moc"
