#include "namecommand.h"

#include "fingeringtext.h"
#include "naming.h"
#include "readings.h"
#include "toolmessages.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

int runNameCommand(const ChordOptions &options, const QStringList &fingerings, std::ostream &out,
                   std::ostream &err)
{
    for (const QString &argument : fingerings) {
        const std::string text = argument.toStdString();
        std::string error;
        const auto fingering = readFingering(text, options, error);
        if (!fingering) {
            out.flush();
            reportBadFingering(err, text, error);
            return 2;
        }

        const std::string classic = printedName(*fingering, options, false);
        std::vector<std::string> readings;
        for (const Reading &reading : readChord(soundingOf(*fingering, options.strings)))
            readings.push_back(symbol(reading, options.spelling));

        if (options.json) {
            out << "{";
            if (options.instrument != &guitar())
                out << "\"instrument\":" << jsonString(std::string(options.instrument->id)) << ",";
            out << "\"fingering\":" << jsonString(formatFrets(absoluteFrets(*fingering)))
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
