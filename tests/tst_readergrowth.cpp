// Every text reader does work in proportion to its input, however the input is built: each is
// fed an input of size n and one of size 2n made the same way, and the memory it asks for (bytes
// and allocations, counted by this program's own operator new) may at most about double. A reader
// that joins, copies or splits a line again for each line after it asks for four times as much.

#include "chordpro.h"
#include "chordprosheet.h"
#include "chordsymbol.h"
#include "diagramtext.h"
#include "fingeringtext.h"
#include "fingers.h"
#include "spelling.h"

#include <QTest>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

namespace {

// While this is false, allocations go uncounted, which keeps those of Qt Test and of the input
// makers out of the figures. The counters are plain variables, so the counted work has to stay on
// one thread.
bool counting = false;
std::size_t allocations = 0;
std::size_t allocatedBytes = 0;

} // namespace

// Replacing the global operator covers the standard containers and strings the readers use, and
// the default array form forwards here as well. Memory taken straight from malloc is not seen. A
// request for 0 bytes asks malloc for 1, since malloc(0) may return null, and counts as one
// allocation of 0 bytes.
void *operator new(std::size_t size)
{
    if (counting) {
        ++allocations;
        allocatedBytes += size;
    }
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Memory from the operator above comes from malloc, so it has to go back through free; the sized
// form that follows does the same for callers that know the size.
void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

struct Work
{
    std::size_t allocations = 0;
    std::size_t bytes = 0;
};

using Reader = std::function<void(const std::string &)>;
using Maker = std::function<std::string(std::size_t)>;

// Adds up everything requested during one read and subtracts nothing when memory is freed. A
// reader that makes a fresh copy for each line therefore shows its full cost, even if each copy is
// released at once. The result is built after counting stops.
Work workOf(const Reader &read, const std::string &input)
{
    allocations = allocatedBytes = 0;
    counting = true;
    read(input);
    counting = false;
    return {allocations, allocatedBytes};
}

std::string repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Besides being measured, the reading is checked for size: it may not hold more entries than the
// text has characters.
void readSheet(const std::string &text)
{
    const SheetReading reading = readChordProSheet(text);
    QVERIFY(reading.sheet.size() <= text.size());
}

// The result is dropped because the work is what counts. Passing an error string makes the
// reader's message part of that work, so a message that grew out of proportion would show too.
void readDefine(const std::string &text)
{
    std::string error;
    parseDefine(text, &error);
}

void readDiagram(const std::string &text)
{
    std::string error;
    readDiagramText(text, &error);
}

// The unit of n is up to the maker: repeated pieces in some cases, characters in others. It has to
// be large enough for the input's share to outweigh the fixed slack in growsLinearly().
struct Case
{
    const char *tag;
    Maker make;
    Reader read;
    std::size_t n;
};

const Case Cases[] = {
    {"sheet: continued tuning comments",
     [](std::size_t n) { return repeated("# velvane-tuning: D A D G B E \\\n", n); }, readSheet,
     2000},
    {"sheet: tuning comments, each before a continued define",
     [](std::size_t n) {
         return repeated("# velvane-tuning: D A D G B E\n{define: A \\\n", n)
             + "frets x 0 2 2 2 0}\n";
     },
     readSheet, 2000},
    {"sheet: one define continued over many lines",
     [](std::size_t n) {
         // Each line but the last ends in a backslash, so the text is one directive spread over n
         // + 2 lines. Joining the whole text again for each added line would make the work
         // quadratic.
         return "{define: A \\\n" + repeated("   frets \\\n", n) + "x 3 2 0 1 0}\n";
     },
     readSheet, 20000},
    {"sheet: braces", [](std::size_t n) { return std::string(n, '{') + std::string(n, '}'); },
     readSheet, 10000},
    {"sheet: a name as long as a file",
     [](std::size_t n) { return "{define: " + std::string(n, 'A') + " frets x 3 2 0 1 0}\n"; },
     readSheet, 512 * 1024},
    {"sheet: a line of blanks", [](std::size_t n) { return std::string(n, ' ') + "\n"; }, readSheet,
     512 * 1024},
    {"sheet: defines",
     [](std::size_t n) { return repeated("{define: A base-fret 1 frets x 0 2 2 2 0}\n", n); },
     readSheet, 5000},
    {"sheet: lyrics and unreadable defines",
     [](std::size_t n) { return repeated("[C]la [G]la\n{define: X frets 9 9 9 9 9 9}\n", n); },
     readSheet, 5000},
    {"sheet: empty lines", [](std::size_t n) { return std::string(n, '\n'); }, readSheet, 100000},
    {"define: fields", [](std::size_t n) { return "{define: A frets" + repeated(" 1", n) + "}"; },
     readDefine, 50000},
    {"define: keywords", [](std::size_t n) { return "{define: A" + repeated(" keys", n) + "}"; },
     readDefine, 20000},
    {"define: a quoted name",
     [](std::size_t n) { return "{define: \"" + std::string(n, 'a') + "\" frets x 3 2 0 1 0}"; },
     readDefine, 512 * 1024},
    {"define: an unclosed quote",
     [](std::size_t n) { return "{define: A \"" + std::string(n, 'a') + "}"; }, readDefine,
     512 * 1024},
    {"diagram text: blanks",
     [](std::size_t n) { return std::string(n, ' ') + "x32010\tC" + std::string(n, ' '); },
     readDiagram, 512 * 1024},
    {"diagram text: tabs", [](std::size_t n) { return "x32010" + std::string(n, '\t'); },
     readDiagram, 512 * 1024},
    {"frets: blanks",
     [](std::size_t n) { return std::string(n, ' ') + "x 3 2 0 1 0" + std::string(n, ' '); },
     [](const std::string &text) { parseFrets(text); }, 512 * 1024},
    {"frets: separators", [](std::size_t n) { return repeated("1,", n); },
     [](const std::string &text) { parseFrets(text); }, 512 * 1024},
    {"fingers: separators", [](std::size_t n) { return repeated("1 ", n); },
     [](const std::string &text) { parseFingers(text); }, 512 * 1024},
    {"tuning: blanks",
     [](std::size_t n) { return std::string(n, ' ') + "E A D G B E" + std::string(n, ' '); },
     [](const std::string &text) { parseTuning(text); }, 512 * 1024},
    {"tuning: letters run together", [](std::size_t n) { return std::string(n, 'E'); },
     [](const std::string &text) { parseTuning(text); }, 512 * 1024},
    {"chord symbol: blanks",
     [](std::size_t n) { return std::string(n, ' ') + "Am7/G" + std::string(n, ' '); },
     [](const std::string &text) { parseChordSymbol(text); }, 512 * 1024},
    {"chord symbol: slashes", [](std::size_t n) { return "C" + repeated("/", n); },
     [](const std::string &text) { parseChordSymbol(text); }, 512 * 1024},
    {"note name: letters", [](std::size_t n) { return std::string(n, 'A'); },
     [](const std::string &text) { parseNoteName(text); }, 512 * 1024},
};

} // namespace

class tst_ReaderGrowth : public QObject
{
    Q_OBJECT

private slots:
    void growsLinearly_data();
    void growsLinearly();
};

void tst_ReaderGrowth::growsLinearly_data()
{
    // A row carries an index into Cases, as the function objects in a Case are no ready-made type
    // for a test data column.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(Cases)); ++i)
        QTest::newRow(Cases[i].tag) << i;
}

void tst_ReaderGrowth::growsLinearly()
{
    QFETCH(int, index);
    const Case &c = Cases[index];
    // Both inputs are built before anything is measured, so their own allocations stay out of the
    // counts.
    const std::string small = c.make(c.n);
    const std::string large = c.make(2 * c.n);
    const Work once = workOf(c.read, small);
    const Work twice = workOf(c.read, large);
    // The figures go to the log for passing rows too, which shows how close a reader is to the
    // limit.
    qInfo("%zu bytes in %zu allocations for %zu characters, %zu in %zu for %zu", once.bytes,
          once.allocations, small.size(), twice.bytes, twice.allocations, large.size());
    // Linear work doubles; quadratic work quadruples. The slack covers containers that grow by
    // doubling their capacity.
    QVERIFY(twice.bytes <= 3 * once.bytes + 4096);
    // With 100 allocations at size n, up to 316 are allowed at 2n, while quadratic work would need
    // about 400. The added 16 keeps readers that allocate next to nothing from failing on a few
    // extra calls.
    QVERIFY(twice.allocations <= 3 * once.allocations + 16);
}

QTEST_APPLESS_MAIN(tst_ReaderGrowth)
#include "tst_readergrowth.moc"
