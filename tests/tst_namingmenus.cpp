// The Chord menu's naming choices, driven through the real menus of the main window: Name As,
// Chart Names, Spelling and Rename..., what the diagram then shows, what Save proposes, and the
// return to the normal naming at the next press, arrow step, preset or Clear.

#include "application.h"
#include "diagrampress.h"
#include "frmmain.h"
#include "imagecontrol.h"
#include "modaldriver.h"
#include "picchord.h"
#include "renderer.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

class tst_NamingMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nameAsListsClassicThenReadings();
    void nameAsNeedsSoundingNotes();
    void nameAsOffersTheChordOverItsSeventh();
    void pickedNameIsPrintedAndProposed();
    void chartNames();
    void spelling();
    void rename_data();
    void rename();
    void renameTrimsBlanks_data();
    void renameTrimsBlanks();
    void backToNormalNaming_data();
    void backToNormalNaming();
    void toolTip();

private:
    // Presses a fingering onto the cleared diagram, string 1 first: a digit is the fret row,
    // 0 a press above the grid (muted to open), x no press.
    void play(const char *fingering);
    // Opens Chord from the menu bar and walks `path` by clicks: each submenu opens, the last
    // item is clicked. Returns the captions and check marks of the last menu, as a user saw them.
    QStringList choose(const QStringList &path);
    // The captions of Chord > Name As, a checked one marked "*": what the user sees on opening.
    QStringList nameAs();
    bool nameAsEnabled();
    QString saveProposal();
    QImage pictureWith(const QString &name) const;

    std::unique_ptr<frmMain> w;
};

void tst_NamingMenus::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_NamingMenus::cleanup()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    w.reset();
}

void tst_NamingMenus::play(const char *fingering)
{
    pressFingering(w->picChord, fingering);
}

namespace {

QStringList shown(QMenu *menu)
{
    QStringList items;
    for (QAction *item : menu->actions()) {
        QString text = item->isSeparator() ? QStringLiteral("-") : item->text();
        if (item->isChecked())
            text += QLatin1Char('*');
        if (!item->isEnabled())
            text += QLatin1Char('!');
        items << text;
    }
    return items;
}

// The rightmost column with ink in the rows that only the chord name reaches (the marks of
// open and muted strings begin at row 10).
int nameInkRight(const QImage &picture)
{
    int right = -1;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                right = std::max(right, x);
        }
    }
    return right;
}

QAction *itemNamed(QMenu *menu, const QString &caption)
{
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator() && item->text() == caption)
            return item;
    }
    return nullptr;
}

} // namespace

QStringList tst_NamingMenus::choose(const QStringList &path)
{
    QMenuBar *bar = w->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(w->mnuChord->menuAction()).center());
    QMenu *menu = w->mnuChord;
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        return {QStringLiteral("Chord menu did not open")};
    QStringList seen;
    for (qsizetype i = 0; i < path.size(); ++i) {
        seen = shown(menu);
        QAction *item = itemNamed(menu, path[i]);
        if (!item)
            return {QStringLiteral("no item ") + path[i] + QStringLiteral(" in ")
                    + seen.join(QLatin1Char(','))};
        if (!item->isEnabled())
            return {path[i] + QStringLiteral(" is disabled")};
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        if (QMenu *sub = item->menu()) {
            if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000))
                return {path[i] + QStringLiteral(" did not open")};
            menu = sub;
        }
    }
    // A path that ends in a submenu leaves it open to be looked at.
    seen = shown(menu);
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    return seen;
}

QStringList tst_NamingMenus::nameAs()
{
    return choose({QStringLiteral("Name As")});
}

bool tst_NamingMenus::nameAsEnabled()
{
    const QStringList chord = choose({});
    return chord.contains(QStringLiteral("Name As"));
}

QString tst_NamingMenus::saveProposal()
{
    ModalDriver driver;
    SaveDialogView view;
    driver.then(saveDialogStep({}, &view)); // look, then cancel
    w->mnuSaveImage->trigger();
    return view.proposal;
}

QImage tst_NamingMenus::pictureWith(const QString &name) const
{
    QImage picture(88, 85, QImage::Format_RGB32);
    SetFrets(picture, StandardGeometry(), w->Chord);
    DrawChordName(picture, name);
    return picture;
}

void tst_NamingMenus::nameAsListsClassicThenReadings()
{
    play("x2323x");
    QCOMPARE(w->ChordName, "Dm6");
    QCOMPARE(nameAs(), QStringList({"Dm6*", "-", "Bm7b5", "Dm6/B"}));

    // Readings that leave a tone out are listed like any other; with no classic name, the list
    // holds the readings alone.
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    play("xxx002");
    QCOMPARE(w->ChordName, "");
    QCOMPARE(nameAs(), QStringList({"Gmaj7"}));
}

void tst_NamingMenus::nameAsNeedsSoundingNotes()
{
    QVERIFY(!nameAsEnabled()); // at start every string is muted
    play("x3xxxx");
    QVERIFY(nameAsEnabled());
    QCOMPARE(nameAs(), QStringList({"C*"})); // one note: the classic name alone
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QVERIFY(!nameAsEnabled());
}

// D7 over C is what the notes are; D/C is what a chart writer prints for them, so it follows.
void tst_NamingMenus::nameAsOffersTheChordOverItsSeventh()
{
    play("x30232");
    QCOMPARE(nameAs(), QStringList({"D7*", "-", "D7/C", "D/C"}));
    choose({"Name As", "D/C"});
    QCOMPARE(w->ChordName, "D/C");
    QCOMPARE(w->picChord->image(), pictureWith("D/C"));
    QCOMPARE(nameAs(), QStringList({"D7", "-", "D7/C", "D/C*"}));
}

void tst_NamingMenus::pickedNameIsPrintedAndProposed()
{
    play("x2323x");
    const auto frets = w->Chord.Frets;
    choose({"Name As", "Dm6/B"});
    QCOMPARE(w->ChordName, "Dm6/B");
    QCOMPARE(w->picChord->image(), pictureWith("Dm6/B"));
    QCOMPARE(w->Chord.Frets, frets);
    QCOMPARE(nameAs(), QStringList({"Dm6", "-", "Bm7b5", "Dm6/B*"}));
    QCOMPARE(saveProposal(), "ChordDm6_B");

    choose({"Name As", "Bm7b5"});
    QCOMPARE(w->picChord->image(), pictureWith("Bm7b5"));
    QCOMPARE(saveProposal(), "ChordBm7b5");

    // The classic name can be picked back.
    choose({"Name As", "Dm6"});
    QCOMPARE(w->ChordName, "Dm6");
    QCOMPARE(nameAs(), QStringList({"Dm6*", "-", "Bm7b5", "Dm6/B"}));
    QCOMPARE(w->picChord->image(), pictureWith("Dm6"));
}

void tst_NamingMenus::chartNames()
{
    play("032010");
    QCOMPARE(w->ChordName, "CMaj");
    QVERIFY(choose({}).contains("Chart Names")); // off at start

    // Turned on, it renames the chord on the diagram at once, and every naming after.
    choose({"Chart Names"});
    QVERIFY(choose({}).contains("Chart Names*"));
    QCOMPARE(w->ChordName, "C/E");
    QCOMPARE(w->picChord->image(), pictureWith("C/E"));
    QCOMPARE(nameAs(), QStringList({"CMaj", "-", "C/E*"}));
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(17, 10)); // string 1 muted: C
    QCOMPARE(w->ChordName, "C");
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    play("x1xxxx"); // one note: its name as a chart writes it
    QCOMPARE(w->ChordName, "Bb");
    play("xxxx0x"); // A# and B: no reading fits, so no name
    QCOMPARE(w->ChordName, "");

    // A picked classic name stays through a change of style; a normal one follows it.
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    play("x32010");
    QCOMPARE(w->ChordName, "C");
    choose({"Name As", "CMaj"});
    choose({"Chart Names"});
    QCOMPARE(w->ChordName, "CMaj");
    QTest::mouseClick(w->imgUp, Qt::LeftButton);
    QCOMPARE(w->ChordName, "CMaj");
    choose({"Chart Names"});
    QCOMPARE(w->ChordName, "C");

    // After Clear no name is printed, and turning it off prints none.
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    const QImage cleared = w->picChord->image();
    choose({"Chart Names"});
    QCOMPARE(w->picChord->image(), cleared);
    QCOMPARE(w->ChordName, "C");
}

void tst_NamingMenus::spelling()
{
    QCOMPARE(choose({"Spelling"}), QStringList({"As Charts*", "Sharps", "Flats"}));
    play("x3111x");
    choose({"Chart Names"});
    QCOMPARE(w->ChordName, "Ab/C");
    choose({"Spelling", "Sharps"});
    QCOMPARE(choose({"Spelling"}), QStringList({"As Charts", "Sharps*", "Flats"}));
    QCOMPARE(w->ChordName, "G#/C");
    QCOMPARE(w->picChord->image(), pictureWith("G#/C"));
    QCOMPARE(nameAs(), QStringList({"G#/A-Maj", "-", "G#/C*"})); // the classic name keeps its own

    // A picked reading is spelled anew; the bass follows its chord.
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    choose({"Chart Names"});
    play("4x2100");
    QCOMPARE(w->ChordName, "EMaj");
    choose({"Name As", "E/G#"});
    choose({"Spelling", "Flats"});
    QCOMPARE(w->ChordName, "E/Ab");
    choose({"Spelling", "As Charts"});
    QCOMPARE(w->ChordName, "E/G#");
    QCOMPARE(saveProposal(), "ChordE_G#");
}

void tst_NamingMenus::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("plain") << "Intro";
    QTest::newRow("markup is text") << "<b>C</b>&amp;";
    QTest::newRow("slashes, quotes, spaces") << "Am/G \"bar 3\" ../..";
    QTest::newRow("any script") << QStringLiteral("Ré mineur ♭ 和音 🎸");
    QTest::newRow("empty: no name") << "";
}

void tst_NamingMenus::rename()
{
    QFETCH(QString, typed);
    play("x2323x");
    QString prefilled;
    QString title;
    {
        ModalDriver driver;
        driver.then([&](QWidget *window) {
            auto *dialog = qobject_cast<QInputDialog *>(window);
            if (!dialog)
                return;
            title = dialog->windowTitle();
            auto *box = dialog->findChild<QLineEdit *>();
            prefilled = box->text();
            box->selectAll();
            box->insert(typed); // as typed or pasted over the selection
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        choose({"Rename..."});
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    }
    QCOMPARE(title, "Rename Chord");
    QCOMPARE(prefilled, "Dm6");
    QCOMPARE(w->ChordName, typed);
    QCOMPARE(w->picChord->image(), pictureWith(typed));
    if (!typed.isEmpty())
        QVERIFY(w->picChord->image() != pictureWith({}));
    if (typed.startsWith('<')) // drawn as the characters typed: far wider than a bold "C&"
        QVERIFY(nameInkRight(w->picChord->image()) > nameInkRight(pictureWith("C&")) + 20);
    QCOMPARE(saveProposal(), "Chord" + QString(typed).replace('/', '_'));
    QCOMPARE(nameAs(), QStringList({"Dm6", "-", "Bm7b5", "Dm6/B"})); // no mark: typed
}

void tst_NamingMenus::renameTrimsBlanks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("printed"); // empty with a warning: refused, Dm6 stays
    QTest::newRow("blanks at both ends") << "  Intro \t"
                                         << "Intro";
    QTest::newRow("inner blanks stay") << " Am / G "
                                       << "Am / G";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("a tab only") << "\t"
                                << "";
}

void tst_NamingMenus::renameTrimsBlanks()
{
    QFETCH(QString, typed);
    QFETCH(QString, printed);
    play("x2323x");
    const QImage before = w->picChord->image();
    QString warning;
    {
        ModalDriver driver;
        driver.then([&](QWidget *window) {
            auto *dialog = qobject_cast<QInputDialog *>(window);
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>()->setText(typed);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        if (printed.isEmpty()) {
            driver.then([&](QWidget *window) {
                auto *box = qobject_cast<QMessageBox *>(window);
                QVERIFY(box);
                warning = box->text();
                box->accept();
            });
        }
        choose({"Rename..."});
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    }
    if (printed.isEmpty()) {
        QVERIFY2(warning.contains("blanks only"), qPrintable(warning));
        QCOMPARE(w->ChordName, "Dm6");
        QCOMPARE(w->picChord->image(), before);
        QVERIFY(!w->findChild<QAction *>("mnuUndo")->text().contains("Rename"));
    } else {
        QCOMPARE(w->ChordName, printed);
        QCOMPARE(w->picChord->image(), pictureWith(printed));
        QCOMPARE(saveProposal(), "Chord" + QString(printed).replace('/', '_'));
    }
}

void tst_NamingMenus::backToNormalNaming_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("named"); // the next step names the chord
    QTest::newRow("press") << "press" << true;
    QTest::newRow("arrow") << "arrow" << true;
    QTest::newRow("preset") << "preset" << false;
    QTest::newRow("clear") << "clear" << false;
}

void tst_NamingMenus::backToNormalNaming()
{
    QFETCH(QString, next);
    QFETCH(bool, named);
    play("x2323x");
    choose({"Name As", "Bm7b5"});
    QCOMPARE(w->ChordName, "Bm7b5");
    if (next == "press")
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(77, 26)); // string 6, row 1
    else if (next == "arrow")
        QTest::mouseClick(w->imgUp, Qt::LeftButton); // stays at 1, names again
    else if (next == "preset")
        w->mnuStandard[0]->trigger();
    else
        choose({"Clear"});

    if (named) {
        QVERIFY(w->ChordName != "Bm7b5");
        QCOMPARE(w->picChord->image(), pictureWith(w->ChordName));
        QCOMPARE(nameAs().first(), w->ChordName + '*'); // the classic name again
    } else {
        // The name disappears; ChordName keeps the pick, as Save proposes it.
        QCOMPARE(w->picChord->image(), pictureWith({}));
        QCOMPARE(w->ChordName, "Bm7b5");
        QCOMPARE(saveProposal(), "ChordBm7b5");
    }
    // And so is the naming after that.
    choose({"Clear"});
    play("x2323x");
    QCOMPARE(w->ChordName, "Dm6");
    QCOMPARE(nameAs(), QStringList({"Dm6*", "-", "Bm7b5", "Dm6/B"}));
}

void tst_NamingMenus::toolTip()
{
    QVERIFY(w->picChord->toolTip().isEmpty());
    play("x2323x");
    QCOMPARE(w->picChord->toolTip(), "Bm7b5\nDm6/B");
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QVERIFY(w->picChord->toolTip().isEmpty());
    play("x02210");
    QCOMPARE(w->picChord->toolTip(), "Am\nC6/A (no 5)");
    choose({"Clear"});
    play("x3111x");
    QCOMPARE(w->picChord->toolTip(), "Ab/C");
    choose({"Spelling", "Sharps"});
    QCOMPARE(w->picChord->toolTip(), "G#/C");
    // It tells of the chord named last: a new tuning shows at the next naming.
    w->mnuStandard[1]->trigger();
    QVERIFY(w->picChord->toolTip().isEmpty());
    play("0xxxxx"); // D alone in Drop D
    QVERIFY(w->picChord->toolTip().isEmpty());
    play("xxxx0x"); // and B: D over B
    QCOMPARE(w->picChord->toolTip(), "Bm/D (no 5)");

    // A pick from Name As names the chord as the boxes read now.
    w->mnuStandard[0]->trigger();
    play("x32010");
    QCOMPARE(w->picChord->toolTip(), "C");
    w->txtTuning[3]->setText("A"); // as the note popup sets it
    QCOMPARE(w->picChord->toolTip(), "C");
    choose({"Name As", "Am/C"});
    QCOMPARE(w->picChord->toolTip(), "Am/C\nC6 (no 5)");
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_NamingMenus test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_namingmenus.moc"
