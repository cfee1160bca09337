/*
 * Puts a picture or a chord diagram on the clipboard and reads it back through xclip, a separate
 * process. Under X11 the data stays with the program that copied it and is handed over on request,
 * so the tests start xclip and then keep handling events until it ends. The bytes it prints are
 * decoded and compared with what was copied. paste() wraps this exchange for the vector test,
 * which needs several formats from one copy.
 */
#include "chordtext.h"
#include "diagramexport.h"
#include "exportcommands.h"
#include "imagecommands.h"
#include "testpicture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// Copy against a real X server: another program must be able to paste the picture, which only
// works while this process keeps answering for the clipboard.
class tst_ClipboardX11 : public QObject
{
    Q_OBJECT

private slots:
    void anotherProgramPastes_data();
    void anotherProgramPastes();
    void vectorCopyPastes();

private:
    // What xclip reads from the clipboard as `type`; the test fails when xclip does.
    QByteArray paste(const QString &type);
};

// Failures are recorded with qFail() because QFAIL() contains a plain return, which does not fit a
// method with a result. The caller is not stopped: it goes on with an empty array, and its own
// checks then fail as well.
QByteArray tst_ClipboardX11::paste(const QString &type)
{
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (xclip.isEmpty()) {
        QTest::qFail("xclip is not installed", __FILE__, __LINE__);
        return {};
    }
    QProcess paste;
    paste.start(xclip,
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 type, QStringLiteral("-o")});
    // Not waitForFinished(): that would stop this process from serving xclip's request.
    if (!paste.waitForStarted()
        || !QTest::qWaitFor([&] { return paste.state() == QProcess::NotRunning; }, 20000)
        || paste.exitStatus() != QProcess::NormalExit || paste.exitCode() != 0) {
        // After the 20 second limit xclip may still be running; the QProcess ends it when it goes
        // out of scope.
        QTest::qFail(paste.readAllStandardError().constData(), __FILE__, __LINE__);
        return {};
    }
    return paste.readAllStandardOutput();
}

void tst_ClipboardX11::anotherProgramPastes_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("PNG") << "image/png";
    QTest::newRow("BMP") << "image/bmp";
}

void tst_ClipboardX11::anotherProgramPastes()
{
    QFETCH(QString, type);
    // On another platform plugin, such as offscreen, the clipboard would not be the X server's and
    // xclip could not see the copy.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    QVERIFY2(!xclip.isEmpty(), "xclip is not installed");

    const QImage picture = testPicture();
    CopyPicture(picture);

    QProcess paste;
    paste.start(xclip,
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                 type, QStringLiteral("-o")});
    QVERIFY(paste.waitForStarted());
    // Not waitForFinished(): that would stop this process from serving xclip's request.
    QTRY_VERIFY_WITH_TIMEOUT(paste.state() == QProcess::NotRunning, 20000);
    QVERIFY2(paste.exitStatus() == QProcess::NormalExit && paste.exitCode() == 0,
             paste.readAllStandardError().constData());

    // No format is named, so Qt detects it from the bytes and the same line serves the PNG and BMP
    // rows.
    const QImage pasted = QImage::fromData(paste.readAllStandardOutput());
    QCOMPARE(pasted.size(), QSize(88, 85));
    QCOMPARE(pixelsOf(pasted), picture);
}

void tst_ClipboardX11::vectorCopyPastes()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const ChordDiagram chord {fingeringFrom("x32010"), QStringLiteral("CMaj")};
    ExportCommands::CopyAsVector(chord);

    // TARGETS is the X11 request for the list of formats on offer, which xclip prints one to a
    // line.
    const QStringList targets = QString::fromLatin1(paste(QStringLiteral("TARGETS"))).split('\n');
    QVERIFY2(targets.contains(QStringLiteral("image/svg+xml")), qPrintable(targets.join(' ')));
    QVERIFY2(targets.contains(QStringLiteral("image/png")), qPrintable(targets.join(' ')));

    // The SVG must arrive byte for byte as diagramSvg() writes it.
    QCOMPARE(paste(QStringLiteral("image/svg+xml")), diagramSvg(chord));
    const QImage pasted = QImage::fromData(paste(QStringLiteral("image/png")), "PNG");
    // Four times the 88 by 85 of the plain picture: 4 * 88 = 352 and 4 * 85 = 340.
    QCOMPARE(pasted.size(), QSize(352, 340));
    QCOMPARE(pixelsOf(pasted), diagramPicture(chord, 352));
}

// Makes an application object, which the clipboard and the event handling during a paste need.
QTEST_MAIN(tst_ClipboardX11)
#include "tst_clipboardx11.moc"
