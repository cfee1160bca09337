/*
 * Each check stops at the first problem and turns it into a message plus an exit status, or leaves
 * the message with the caller. The functions that take err report at once through badInput or
 * failed, while readPaper and readNumber only fill *error, so their callers choose how to report
 * it. An empty optional means "carry on", not status 0.
 */
#include "modechecks.h"

#include "diagramstyle.h"
#include "rendercommand.h"
#include "sheetfile.h"
#include "toolmessages.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <ostream>

int badInput(std::ostream &err, const QString &message)
{
    reportError(err, message.toStdString());
    return 2;
}

int failed(std::ostream &err, const QString &message)
{
    reportError(err, message.toStdString());
    return 1;
}

// The order decides which mistake is reported when there are several, and every one of them ends
// in status 2.
std::optional<int> checkFileMode(const QCommandLineParser &parser, const FileMode &mode,
                                 const QStringList &positional, DiagramStyle &style,
                                 std::ostream &err)
{
    // Covers a command line that has only the mode's companion options, such as --transpose
    // without --song.
    if (!parser.isSet(mode.option))
        return badInput(err, QStringLiteral("%1 go with --%2").arg(mode.others, mode.option));
    for (const QString &option : mode.foreign) {
        if (parser.isSet(option))
            return badInput(err,
                            QStringLiteral("--%1 does not go with --%2").arg(option, mode.option));
    }
    QString error;
    // style may already be filled in when a later check fails, so use it only after an empty
    // result.
    if (!readDiagramStyle(parser, style, &error))
        return badInput(err, error);
    if (!positional.isEmpty()) {
        return badInput(err,
                        QStringLiteral("--%1 takes no fingering: \"%2\"")
                            .arg(mode.option, positional.constFirst()));
    }
    if (!parser.isSet(QStringLiteral("output")))
        return badInput(err, QStringLiteral("--%1 needs -o OUT, %2").arg(mode.option, mode.output));
    return std::nullopt;
}

// error must not be null: it is written without a check when the value is refused, and paper then
// keeps its value.
bool readPaper(const QCommandLineParser &parser, Paper &paper, QString *error)
{
    const QString option = QStringLiteral("paper");
    if (!parser.isSet(option))
        return true;
    const QString text = parser.value(option);
    if (text.compare(QStringLiteral("a4"), Qt::CaseInsensitive) == 0) {
        paper = Paper::A4;
        return true;
    }
    if (text.compare(QStringLiteral("letter"), Qt::CaseInsensitive) == 0) {
        paper = Paper::Letter;
        return true;
    }
    *error = QStringLiteral("--paper: \"%1\" is not a4 or letter").arg(text);
    return false;
}

bool readNumber(const QCommandLineParser &parser, const QString &option, int lowest, int highest,
                int &value, QString *error)
{
    if (!parser.isSet(option))
        return true;
    const QString text = parser.value(option);
    bool number = false;
    // toInt gives 0 for "3x", empty text or a number too big for int; the flag tells these from a
    // real 0. Both bounds are included: with 0 to 11, "11" passes and "12" is refused.
    const int read = text.toInt(&number);
    if (number && read >= lowest && read <= highest) {
        value = read;
        return true;
    }
    *error = QStringLiteral("--%1: \"%2\" is not a number from %3 to %4")
                 .arg(option, text)
                 .arg(lowest)
                 .arg(highest);
    return false;
}

// Returns no status, so the caller decides whether a bad line ends the run.
void reportLine(std::ostream &err, const QString &file, int line, const std::string &reason)
{
    reportError(err,
                QStringLiteral("%1:%2: %3")
                    .arg(file)
                    .arg(line)
                    .arg(QString::fromStdString(reason))
                    .toStdString());
}

std::optional<int> readModeFile(const QString &option, const QString &file, SheetReading &reading,
                                Song &song, std::ostream &err)
{
    // The cast also gives null when no application object exists, so that case ends here too,
    // before the file is opened.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        return failed(
            err, QStringLiteral("drawing needs the GUI application that --%1 starts").arg(option));
    }
    QString reason;
    if (!readSheetFile(file, reading, &reason, &song))
        return failed(err, QStringLiteral("could not read \"%1\": %2").arg(file, reason));
    return std::nullopt;
}
