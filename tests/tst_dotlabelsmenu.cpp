// View > Dot Labels through the real main window: the choice is a style (no undo step), the box on
// screen and Export Image...'s diagram show it, Copy's 88 x 85 picture never does, and the choice
// is kept from one run to the next.

#include "application.h"
#include "dotlabels.h"
#include "edithistory.h"
#include "frmmain.h"
#include "picchord.h"
#include "preferences.h"
#include "renderer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_DotLabelsMenu : public QObject
{
    Q_OBJECT

private slots:
    void menu();
    void showsLabelsCopiesTheClassicPicture();
    void labelsFollowTheTuningAndCapo();
    void keptFromRunToRun();

private:
    static QAction *item(const frmMain &w, const char *name)
    {
        auto *action = w.findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            qFatal("no action %s", name);
        return action;
    }
    static QImage onScreen(const frmMain &w)
    {
        return w.picChord->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // x32010, pressed as a user would.
    static void pressC(frmMain &w)
    {
        for (const QPoint pixel : {QPoint(29, 50), QPoint(41, 38), QPoint(65, 26)})
            QTest::mouseClick(w.picChord, Qt::LeftButton, {}, pixel);
    }
};

void tst_DotLabelsMenu::menu()
{
    frmMain w;
    auto *labels = w.findChild<QMenu *>(QStringLiteral("mnuDotLabels"));
    QVERIFY(labels);
    QVERIFY(
        w.findChild<QMenu *>(QStringLiteral("mnuView"))->actions().contains(labels->menuAction()));
    QStringList captions;
    for (QAction *action : labels->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text().remove('&'));
    QCOMPARE(captions,
             QStringList({"Fingers", "Notes", "Intervals", "None", "-", "Mark the Root"}));
    QVERIFY(item(w, "mnuLabelsFingers")->isChecked());
    QVERIFY(!item(w, "mnuMarkRoot")->isChecked());
    QCOMPARE(w.picChord->diagram().style, DiagramStyle());
}

void tst_DotLabelsMenu::showsLabelsCopiesTheClassicPicture()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pressC(w);
    QCOMPARE(w.ChordName, "CMaj");
    const QImage classic = w.picChord->image();
    QCOMPARE(onScreen(w), classic);
    const int steps = w.History->stack().count();

    item(w, "mnuLabelsNotes")->trigger();
    item(w, "mnuMarkRoot")->trigger();
    const ChordDiagram shown = w.picChord->diagram();
    QCOMPARE(shown.style.dotLabels, DotLabels::Notes);
    QVERIFY(shown.style.markRoot);
    QCOMPARE(onScreen(w), renderDiagram(shown));
    QVERIFY(onScreen(w) != classic);
    QCOMPARE(w.picChord->image(), classic);
    QCOMPARE(w.History->stack().count(), steps);

    // Another style keeps the labels; back to Fingers without the mark is the classic box again.
    item(w, "mnuStyleSheet")->trigger();
    QCOMPARE(w.picChord->diagram().style.dotLabels, DotLabels::Notes);
    item(w, "mnuStyleClassic")->trigger();
    item(w, "mnuLabelsFingers")->trigger();
    item(w, "mnuMarkRoot")->trigger();
    QCOMPARE(w.picChord->diagram().style, DiagramStyle());
    QCOMPARE(onScreen(w), classic);
}

// The dots say what the boxes' notes give under the capo, as the name does.
void tst_DotLabelsMenu::labelsFollowTheTuningAndCapo()
{
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    item(w, "mnuLabelsNotes")->trigger();
    pressC(w);
    const ChordDiagram plain = w.picChord->diagram();
    QVERIFY(plain.tuning);
    QCOMPARE(*plain.tuning, openClassesOf(guitar().standardPitches()));

    item(w, "mnuStandard(1)")->trigger(); // Drop D: the sixth box's E becomes D
    pressC(w);
    QVERIFY(w.picChord->diagram().tuning);
    QVERIFY(*w.picChord->diagram().tuning != *plain.tuning);

    item(w, "mnuStandard(0)")->trigger();
    pressC(w);
    w.findChild<QAction *>(QStringLiteral("mnuCapo(3)"))->trigger();
    const ChordDiagram capo = w.picChord->diagram();
    QCOMPARE(capo.capo, 3);
    QCOMPARE(onScreen(w), renderDiagram(capo));
}

void tst_DotLabelsMenu::keptFromRunToRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("velvane.conf"));
    {
        Preferences preferences(path);
        frmMain w;
        w.keepPreferences(&preferences);
        item(w, "mnuLabelsIntervals")->trigger();
        item(w, "mnuMarkRoot")->trigger();
        QTRY_COMPARE(Preferences(path).values().style.dotLabels, DotLabels::Intervals);
        QVERIFY(Preferences(path).values().style.markRoot);
    }
    Preferences again(path);
    QVERIFY(again.warning().isEmpty());
    frmMain w;
    w.keepPreferences(&again);
    QVERIFY(item(w, "mnuLabelsIntervals")->isChecked());
    QVERIFY(item(w, "mnuMarkRoot")->isChecked());
    QCOMPARE(w.picChord->diagram().style.dotLabels, DotLabels::Intervals);

    // Reset to Defaults takes them back to Fingers.
    item(w, "mnuResetDefaults")->trigger();
    QVERIFY(item(w, "mnuLabelsFingers")->isChecked());
    QVERIFY(!item(w, "mnuMarkRoot")->isChecked());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_DotLabelsMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dotlabelsmenu.moc"
