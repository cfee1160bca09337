#include "namecommand.h"

#include "fingeringtext.h"
#include "naming.h"
#include "readings.h"
#include "toolmessages.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Reads and answers fingering texts into one output buffer, so that a long stream of them costs
// no allocation per line and one write per buffer.
class Answers
{
public:
    Answers(const ChordOptions &options, std::ostream &out, std::ostream &err)
        : m_options(options)
        , m_classic(options.tuning)
        , m_byClasses(readByClasses(*options.instrument))
        , m_out(out)
        , m_err(err)
    {
        m_buffer.reserve(BufferSize + 512);
    }

    // False, with the reason on err and the answers so far written, for a text that is no
    // fingering.
    bool answer(const std::string &text)
    {
        const auto fingering = readFingering(text, m_options, m_error);
        if (!fingering) {
            flush();
            reportBadFingering(m_err, text, m_error);
            return false;
        }
        append(*fingering);
        if (m_buffer.size() >= BufferSize)
            flush();
        return true;
    }

    // Every line of in; blank lines are passed over. Answers go out whenever the input has no
    // more lines waiting, so that a program feeding lines one by one reads each answer at once.
    bool answerLines(std::istream &in)
    {
        while (true) {
            if (in.rdbuf()->in_avail() <= 0)
                flush();
            if (!std::getline(in, m_line))
                return true;
            if (m_line.find_first_not_of(" \t\r") == std::string::npos)
                continue;
            if (!answer(m_line))
                return false;
        }
    }

    void flush()
    {
        if (!m_buffer.empty()) {
            m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
            m_buffer.clear();
        }
        m_out.flush();
    }

private:
    static constexpr std::size_t BufferSize = 1 << 16;

    // What sounds: on an instrument read from string 1 with every string from the nut, as the
    // guitar, the classic naming's pitch classes, found once for the name and the readings.
    Sounding sounding(const Fingering &fingering) const
    {
        if (!m_byClasses)
            return soundingOf(fingering, m_options.strings);
        const SoundingClasses classes = soundingClasses(fingering, m_classic);
        Sounding sounding;
        sounding.pitchClasses = static_cast<PitchClassSet>(classes.mask);
        sounding.bass = static_cast<PitchClass>(classes.bass);
        sounding.plainFirst = !m_options.instrument->namesBass;
        return sounding;
    }

    static bool readByClasses(const Instrument &instrument)
    {
        return instrument.bassByString
            && std::all_of(instrument.startFret.begin(), instrument.startFret.end(),
                           [](int8_t start) { return start == 0; });
    }

    void append(const Fingering &fingering)
    {
        const Sounding sounding = this->sounding(fingering);
        std::string classic;
        if (m_options.instrument != &guitar())
            classic = chartName(sounding, m_options.spelling);
        else if (m_byClasses)
            classic = NameChord(SoundingClasses {sounding.pitchClasses, sounding.bass});
        else
            classic = NameChord(fingering, m_classic);
        const Readings readings = readChord(sounding);

        if (m_options.json) {
            m_buffer += '{';
            if (m_options.instrument != &guitar()) {
                m_buffer += "\"instrument\":";
                m_buffer += jsonString(std::string(m_options.instrument->id));
                m_buffer += ',';
            }
            m_buffer += "\"fingering\":";
            m_buffer += jsonString(formatFrets(absoluteFrets(fingering)));
            m_buffer += ",\"topFret\":";
            m_buffer += std::to_string(fingering.TopFret);
            m_buffer += ",\"classic\":";
            m_buffer += jsonString(classic);
            m_buffer += ",\"readings\":[";
            bool first = true;
            for (const Reading &reading : readings) {
                if (!first)
                    m_buffer += ',';
                first = false;
                m_buffer += jsonString(symbol(reading, m_options.spelling));
            }
            m_buffer += "]}\n";
        } else {
            m_buffer += classic;
            for (const Reading &reading : readings) {
                m_buffer += '\t';
                m_buffer += symbol(reading, m_options.spelling);
            }
            m_buffer += '\n';
        }
    }

    const ChordOptions &m_options;
    const OpenNoteClasses m_classic; // the classic naming's tuning, read once
    const bool m_byClasses;
    std::ostream &m_out;
    std::ostream &m_err;
    std::string m_buffer;
    std::string m_line;
    std::string m_error;
};

} // namespace

int runNameCommand(const ChordOptions &options, const std::vector<std::string> &fingerings,
                   std::istream &in, std::ostream &out, std::ostream &err)
{
    Answers answers(options, out, err);
    for (const std::string &argument : fingerings) {
        const bool answered = argument == "-" ? answers.answerLines(in) : answers.answer(argument);
        if (!answered)
            return 2;
    }
    if (options.readStdin && !answers.answerLines(in))
        return 2;
    answers.flush();
    if (!out) {
        reportError(err, "the output could not be written");
        return 1;
    }
    return 0;
}
