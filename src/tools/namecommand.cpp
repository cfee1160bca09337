#include "namecommand.h"

#include "fingeringtext.h"
#include "naming.h"
#include "readings.h"
#include "toolmessages.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The box that the text stands for, or nothing with the reason in error.
std::optional<Fingering> readFingering(const std::string &text,
                                       const std::optional<int16_t> &topFret, std::string &error)
{
    auto frets = parseFrets(text, &error);
    if (!frets)
        return std::nullopt;
    if (!topFret)
        return placeFrets(*frets, naturalTopFret(*frets), &error);

    // Rows as the window shows them, counted from the top fret.
    for (int16_t &row : *frets) {
        if (row > Fingering::Rows) {
            error = "with --top the frets are rows 1 to 5, not " + std::to_string(row);
            return std::nullopt;
        }
        if (row >= 1)
            row = static_cast<int16_t>(*topFret + row - 1);
    }
    return placeFrets(*frets, *topFret, &error);
}

} // namespace

int runNameCommand(const ChordOptions &options, const QStringList &fingerings, std::ostream &out,
                   std::ostream &err)
{
    for (const QString &argument : fingerings) {
        const std::string text = argument.toStdString();
        std::string error;
        const auto fingering = readFingering(text, options.topFret, error);
        if (!fingering) {
            out.flush();
            // The reader's message may quote the whole text already.
            const std::string what = quotedArgument(text);
            reportError(err, (error.starts_with(what) ? "" : what + ": ") + error);
            return 2;
        }

        const std::string classic = NameChord(*fingering, options.tuning);
        std::vector<std::string> readings;
        for (const Reading &reading : readChord(soundingOf(*fingering, options.tuning)))
            readings.push_back(symbol(reading, options.spelling));

        if (options.json) {
            out << "{\"fingering\":" << jsonString(formatFrets(absoluteFrets(*fingering)))
                << ",\"topFret\":" << fingering->TopFret << ",\"classic\":" << jsonString(classic)
                << ",\"readings\":[";
            for (std::size_t i = 0; i < readings.size(); ++i)
                out << (i ? "," : "") << jsonString(readings[i]);
            out << "]}\n";
        } else {
            out << classic;
            for (const std::string &reading : readings)
                out << '\t' << reading;
            out << '\n';
        }
    }
    out.flush();
    if (!out) {
        reportError(err, "the output could not be written");
        return 1;
    }
    return 0;
}
