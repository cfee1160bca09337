// Playing chords end to end. Beside a private PulseAudio server with a null sink
// (with-pulseaudio.sh), the test records the sink's monitor with parecord while Play is pressed in
// the main window, the Find Chord dialog and the sheet window, and finds the chord's notes in the
// recording. Without a server it checks that the window says once that there is no audio output
// and goes on working. Export Sound... writes a WAV file that sox reads back, or fails as every
// save does.

#include "chordplayer.h"
#include "chordtext.h"
#include "findchorddialog.h"
#include "frmmain.h"
#include "modaldriver.h"
#include "picchord.h"
#include "pitchmeter.h"
#include "sheetwindow.h"
#include "soundcommands.h"

#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <memory>

namespace {

constexpr int Rate = 44100;

bool haveServer()
{
    return !qEnvironmentVariableIsEmpty("VELVANE_NULL_SINK");
}

// parecord on the null sink's monitor, as mono 16-bit samples, from the first test to the last:
// the monitor takes a second or more to deliver its first samples.
class Recorder
{
public:
    bool start()
    {
        m_process.setProgram(QStringLiteral("parecord"));
        m_process.setArguments(
            {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
             QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
             QStringLiteral("--latency-msec=20"), QStringLiteral("--device"),
             qEnvironmentVariable("VELVANE_NULL_SINK") + QStringLiteral(".monitor")});
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput,
                         [this] { m_bytes += m_process.readAllStandardOutput(); });
        m_process.start();
        if (!m_process.waitForStarted(3000))
            return false;
        // Recording has begun once the monitor's silence arrives.
        QElapsedTimer waited;
        waited.start();
        while (m_bytes.isEmpty() && waited.elapsed() < 5000)
            QTest::qWait(10);
        return !m_bytes.isEmpty();
    }
    void stop()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }
    // The number of samples recorded so far.
    std::size_t mark() const { return static_cast<std::size_t>(m_bytes.size() / 2); }
    std::vector<double> since(std::size_t mark) const
    {
        std::vector<int16_t> samples(this->mark() - mark);
        std::memcpy(samples.data(), m_bytes.constData() + mark * 2, samples.size() * 2);
        return channelOf(samples, 1);
    }

private:
    QProcess m_process;
    QByteArray m_bytes;
};

// The first sample louder than the monitor's silence.
std::size_t onsetOf(const std::vector<double> &x)
{
    for (std::size_t n = 0; n < x.size(); ++n)
        if (std::abs(x[n]) > 0.01)
            return n;
    return x.size();
}

// Every note is there (within 8 cents: a second of a whole chord as the server gave it back, where
// the strings' partials lie close together), well above a note the chord does not hold, and
// none of `absent` is.
void checkNotes(const std::vector<double> &x, std::size_t from, std::size_t length,
                const QList<int> &notes, const QList<int> &absent)
{
    QVERIFY2(
        from + length <= x.size(),
        qPrintable(
            QStringLiteral("%1 samples recorded, %2 needed").arg(x.size()).arg(from + length)));
    double weakest = 1.0;
    for (int note : notes) {
        const double target = noteFrequency(note);
        const SpectralPeak peak = peakNear(x, Rate, target, from, length, 25.0);
        const double cents = centsBetween(peak.frequency, target);
        QVERIFY2(std::abs(cents) <= 8.0,
                 qPrintable(QStringLiteral("note %1 found %2 cents off").arg(note).arg(cents)));
        weakest = std::min(weakest, peak.level);
    }
    for (int note : absent) {
        const double level = peakNear(x, Rate, noteFrequency(note), from, length).level;
        QVERIFY2(
            level < weakest / 10.0,
            qPrintable(
                QStringLiteral("note %1 at %2, weakest %3").arg(note).arg(level).arg(weakest)));
    }
}

const QList<int> CMajor {48, 52, 55, 60, 64}; // x32010: C3 E3 G3 C4 E4
const QList<int> GMajor {43, 47, 50, 55, 59, 67}; // 320003: G2 B2 D3 G3 B3 G4

} // namespace

class tst_Playback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void playsTheDiagram();
    void newPlayStopsTheLast();
    void findChordPlaysTheVoicing();
    void sheetPlaysInOrder();
    void noAudioOutput();
    void nothingToPlay();
    void exportSound();
    void exportSoundFails();

private:
    void setChord(const char *shape);
    QAction *action(QWidget *window, const char *name);

    std::unique_ptr<frmMain> w;
    Recorder m_recorder;
};

void tst_Playback::initTestCase()
{
    // Never a server of the user's: the private one, or none at all.
    if (!haveServer())
        qputenv("PULSE_SERVER", "unix:/nonexistent/velvane-no-server");
    else
        QVERIFY(m_recorder.start());
}

void tst_Playback::cleanupTestCase()
{
    if (haveServer())
        m_recorder.stop();
}

void tst_Playback::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_Playback::cleanup()
{
    if (w && w->Sheet)
        w->Sheet->setWindowModified(false);
    w.reset();
    QToolTip::hideText();
}

void tst_Playback::setChord(const char *shape)
{
    w->Chord = fingeringFrom(shape);
    w->SetFrets();
}

QAction *tst_Playback::action(QWidget *window, const char *name)
{
    auto *item = window->findChild<QAction *>(QString::fromLatin1(name));
    [&] { QVERIFY2(item, name); }();
    return item;
}

void tst_Playback::playsTheDiagram()
{
    if (!haveServer())
        QSKIP("no PulseAudio server: see noAudioOutput");
    const std::size_t mark = m_recorder.mark();
    setChord("x32010");
    QSignalSpy taken(w->Sound->player(), &ChordPlayer::firstSamplesTaken);
    QTest::keyClick(w.get(), Qt::Key_P);
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, 3000);
    QVERIFY(w->Sound->message().isEmpty());
    QTest::qWait(1500);
    const std::vector<double> x = m_recorder.since(mark);
    checkNotes(x, onsetOf(x) + Rate / 5, Rate, CMajor, {40, 54});
}

void tst_Playback::newPlayStopsTheLast()
{
    if (!haveServer())
        QSKIP("no PulseAudio server: see noAudioOutput");
    QAction *playOnPress = action(w.get(), "mnuPlayOnPress");
    QVERIFY(!playOnPress->isChecked());
    const std::size_t mark = m_recorder.mark();
    setChord("x32010");
    QSignalSpy taken(w->Sound->player(), &ChordPlayer::firstSamplesTaken);
    action(w.get(), "mnuPlay")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, 3000);
    QTest::qWait(300);
    // Play on Press: the press that makes G of 32000x plays it at once.
    playOnPress->trigger();
    setChord("32000x");
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(77, 50)); // string 6, fret 3
    QCOMPARE(w->Chord.Frets[6], 3);
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 2, 3000);
    QTest::qWait(1500);
    const std::vector<double> x = m_recorder.since(mark);
    // The last second holds G alone: C3 and E3 have stopped.
    checkNotes(x, x.size() - Rate - Rate / 10, Rate, GMajor, {48, 52});
}

void tst_Playback::findChordPlaysTheVoicing()
{
    if (!haveServer())
        QSKIP("no PulseAudio server: see noAudioOutput");
    const std::size_t mark = m_recorder.mark();
    setChord("320003");
    QSignalSpy taken(w->Sound->player(), &ChordPlayer::firstSamplesTaken);
    ModalDriver driver;
    QString chosen;
    driver.then([&](QWidget *dialog) {
        auto *list = dialog->findChild<QListView *>(QStringLiteral("lstVoicings"));
        QTest::keyClick(list, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, 3000);
        QTest::qWait(1500);
        static_cast<QDialog *>(dialog)->reject();
    });
    action(w.get(), "mnuFindChord")->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    QCOMPARE(taken.count(), 1);
    const std::vector<double> x = m_recorder.since(mark);
    // The dialog opens on G, easiest first: 320003.
    checkNotes(x, onsetOf(x) + Rate / 5, Rate, GMajor, {48});
}

void tst_Playback::sheetPlaysInOrder()
{
    if (!haveServer())
        QSKIP("no PulseAudio server: see noAudioOutput");
    setChord("x32010");
    action(w.get(), "mnuAddToSheet")->trigger();
    setChord("320003");
    action(w.get(), "mnuAddToSheet")->trigger();
    SheetWindow *sheet = w->Sheet.get();
    QVERIFY(sheet);
    const std::size_t mark = m_recorder.mark();
    QSignalSpy taken(w->Sound->player(), &ChordPlayer::firstSamplesTaken);
    action(sheet, "mnuPlayAll")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, 3000);
    QTest::qWait(3500);
    const std::vector<double> x = m_recorder.since(mark);
    const std::size_t onset = onsetOf(x);
    checkNotes(x, onset + Rate / 5, Rate, CMajor, {43});
    checkNotes(x, onset + 2 * Rate + Rate / 5, Rate, GMajor, {48});

    // P plays the diagram selected: the one added last.
    sheet->activateWindow();
    QTRY_VERIFY(sheet->isActiveWindow());
    QTest::keyClick(sheet, Qt::Key_P);
    QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 2, 3000);
}

// No server: Play says so once, returns at once, and the window goes on as before.
void tst_Playback::noAudioOutput()
{
    if (haveServer())
        QSKIP("a PulseAudio server is running");
    setChord("x32010");
    QElapsedTimer timer;
    timer.start();
    action(w.get(), "mnuPlay")->trigger();
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(w->Sound->message(), ChordPlayer::noOutputText());
    QCOMPARE(QToolTip::text(), ChordPlayer::noOutputText());
    QCOMPARE(action(w.get(), "mnuPlay")->toolTip(), ChordPlayer::noOutputText());

    // Once: the next play says nothing more.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    action(w.get(), "mnuPlayOnPress")->trigger();
    QTest::keyClick(w.get(), Qt::Key_P);
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(77, 50)); // string 6, fret 3
    QVERIFY(!QToolTip::isVisible());
    QVERIFY(!w->Sound->player()->isPlaying());
    QCOMPARE(w->Chord.Frets[6], 3);
    QCOMPARE(w->ChordName, QStringLiteral("CMaj"));

    // The finder and the sheet play nothing and hang on nothing either.
    ModalDriver driver;
    driver.then([](QWidget *dialog) {
        QTest::keyClick(dialog->findChild<QListView *>(QStringLiteral("lstVoicings")),
                        Qt::Key_Space);
        QVERIFY(dialog->findChild<QToolButton *>(QStringLiteral("cmdPlay"))->isVisible());
        static_cast<QDialog *>(dialog)->reject();
    });
    action(w.get(), "mnuFindChord")->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    action(w.get(), "mnuAddToSheet")->trigger();
    QTest::keyClick(w->Sheet.get(), Qt::Key_P);
    QVERIFY(!w->Sound->player()->isPlaying());
}

void tst_Playback::nothingToPlay()
{
    setChord("xxxxxx");
    action(w.get(), "mnuPlay")->trigger();
    QCOMPARE(w->Sound->message(), ChordPlayer::nothingToPlayText());
    QVERIFY(!w->Sound->player()->isPlaying());

    action(w.get(), "mnuAddToSheet")->trigger();
    SheetWindow *sheet = w->Sheet.get();
    QVERIFY(action(sheet, "mnuPlay")->isEnabled());
    action(sheet, "mnuPlayAll")->trigger();
    QCOMPARE(sheet->statusBar()->currentMessage(), ChordPlayer::nothingToPlayText());
}

void tst_Playback::exportSound()
{
    QTemporaryDir dir;
    setChord("x32010");
    w->ChordName = QStringLiteral("CMaj");
    const QString path = dir.filePath(QStringLiteral("c.wav"));
    ModalDriver driver;
    SaveDialogView view;
    driver.then(saveDialogStep(path, &view));
    action(w.get(), "mnuExportSound")->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    QCOMPARE(view.proposal, QStringLiteral("ChordCMaj.wav"));

    QProcess soxi;
    soxi.start(QStringLiteral("sox"), {QStringLiteral("--i"), path});
    QVERIFY(soxi.waitForFinished(10000));
    const QString info = QString::fromUtf8(soxi.readAllStandardOutput());
    QVERIFY2(info.contains(QStringLiteral("Channels       : 2")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Sample Rate    : 44100")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Precision      : 16-bit")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("= 132300 samples")), qPrintable(info));
}

void tst_Playback::exportSoundFails()
{
    QTemporaryDir dir;
    setChord("x32010");
    const QString path = dir.filePath(QStringLiteral("missing/c.wav"));
    ModalDriver driver;
    MessageBoxView warning;
    driver.then(saveDialogStep(path)).then(messageBoxStep(QMessageBox::Ok, &warning));
    action(w.get(), "mnuExportSound")->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    QCOMPARE(warning.title, QStringLiteral("Save Failed"));
    QVERIFY2(warning.text.contains(QDir::toNativeSeparators(path)), qPrintable(warning.text));
    QVERIFY2(warning.text.contains(QStringLiteral("No such file or directory")),
             qPrintable(warning.text));
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

QTEST_MAIN(tst_Playback)
#include "tst_playback.moc"
