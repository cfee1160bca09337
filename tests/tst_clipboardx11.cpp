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
};

void tst_ClipboardX11::anotherProgramPastes_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("PNG") << "image/png";
    QTest::newRow("BMP") << "image/bmp";
}

void tst_ClipboardX11::anotherProgramPastes()
{
    QFETCH(QString, type);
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

    const QImage pasted = QImage::fromData(paste.readAllStandardOutput());
    QCOMPARE(pasted.size(), QSize(88, 85));
    QCOMPARE(pixelsOf(pasted), picture);
}

QTEST_MAIN(tst_ClipboardX11)
#include "tst_clipboardx11.moc"
