#include "textcommands.h"

#include "chordpro.h"
#include "handfingers.h"
#include "messagebox.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace {

void putText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

// The reason quotes the pasted text, which may hold anything; showMessage keeps it plain text.
void refuse(QWidget *owner, const QString &reason)
{
    showMessage(owner, QMessageBox::Warning, QStringLiteral("Paste"),
                QStringLiteral("Velvane could not read a chord diagram from the clipboard: %1.\n\n"
                               "Paste a fingering such as x32010 or x 10 12 12 11 10, or a "
                               "ChordPro line such as {define: C base-fret 1 frets x 3 2 0 1 0}.")
                    .arg(reason));
}

// Text with no fret in it at all (a word, a sentence) is no fingering of the wrong length: say so
// rather than count its letters as strings. ChordPro lines and the reader's own checks on empty,
// long or several-line text keep their reasons.
bool hasNoFretMarks(const QString &text)
{
    const QString chart = text.section(QLatin1Char('\t'), 0, 0).trimmed();
    if (chart.isEmpty() || chart.startsWith(QLatin1Char('{')) || chart.contains(QLatin1Char('\n'))
        || text.size() > static_cast<qsizetype>(MaxDiagramTextLength))
        return false;
    return std::none_of(chart.begin(), chart.end(), [](QChar c) {
        return c.isDigit() || c == QLatin1Char('x') || c == QLatin1Char('X');
    });
}

} // namespace

void CopyAsText(const Fingering &fingering, const QString &printedName)
{
    putText(formatChartText(fingering, printedName.toStdString()));
}

// The fingers field holds all six strings: the suggestion stands beside the choices made, as the
// diagram shows them.
void CopyAsChordPro(const Fingering &fingering, const FingerChoices &fingers,
                    const QString &printedName, const Instrument &instrument, int capo)
{
    std::optional<Fingers> shown;
    if (anyChosen(fingers))
        shown = diagramFingers(fingering, fingers, instrument, capo);
    putText(formatChordProText(fingering, printedName.toStdString(), shown));
}

std::optional<DiagramText> PasteDiagram(QWidget *owner, const Instrument &instrument)
{
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        refuse(owner, QStringLiteral("the clipboard holds no text"));
        return std::nullopt;
    }
    // One character past the bound is enough for the reader to refuse it; the rest is never
    // converted or parsed.
    text.truncate(static_cast<qsizetype>(MaxDiagramTextLength) + 1);
    std::string error;
    auto read = readDiagramText(text.toStdString(), instrument.strings(), &error);
    if (!read && hasNoFretMarks(text)) {
        refuse(owner,
               QStringLiteral("\"%1\" is not a fingering")
                   .arg(text.section(QLatin1Char('\t'), 0, 0).trimmed()));
    } else if (!read) {
        QString reason = QString::fromStdString(error);
        // The text may be a fingering for another instrument: say so with both counts.
        const auto other = readDiagramText(text.toStdString(), AnyStrings, nullptr);
        if (&instrument != &guitar() && other && other->fingering.Strings != instrument.strings())
            reason = QStringLiteral("the text gives %1 strings, and the %2 has %3")
                         .arg(other->fingering.Strings)
                         .arg(QString::fromUtf8(instrument.name.data(),
                                                qsizetype(instrument.name.size()))
                                  .toLower())
                         .arg(instrument.strings());
        refuse(owner, reason);
    }
    return read;
}
