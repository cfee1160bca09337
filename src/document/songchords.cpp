/*
 * Turns a parsed song into the chords a player sees, and edits the song when its key is moved or a
 * shape is picked. songChords settles instrument, shift and spelling first, collects the song's
 * own shapes, then walks the lyrics and draws each chord from such a shape or from the voicing
 * search. transposeSong and chooseVoicing rewrite the Song itself, so a SongChords gathered before
 * them describes the old text and has to be gathered again.
 */
#include "songchords.h"

#include "chordpro.h"
#include "chordsymbol.h"
#include "voicings.h"

#include <algorithm>
#include <map>

namespace {

bool isDefine(const SongLine &line)
{
    return line.kind == SongLine::Kind::Directive
        && (line.name == "define" || line.name == "chord");
}

std::optional<OpenPitchClasses> pitchClassesOf(const SheetTuning &tuning)
{
    // Sized up front, because std::copy writes over existing elements and adds none.
    OpenStrings openNotes(static_cast<int>(tuning.size()), std::string_view());
    std::copy(tuning.begin(), tuning.end(), openNotes.begin());
    return openPitchClasses(openNotes);
}

// The count of frets a define gives; 0 when it gives none or cannot be read.
int fretsOf(const SongLine &line)
{
    // AnyStrings, because songInstrument calls this to find out the instrument, so no count can be
    // demanded yet.
    const auto definition =
        parseDefine(logicalText(line), AnyStrings, nullptr, DefineForms::OtherPrograms);
    return definition && definition->hasFrets ? definition->fingering.Strings : 0;
}

struct Defined
{
    std::string name;
    // Lets a chord find its define when the two names are spelled differently but read the same.
    std::optional<Reading> reading;
    std::optional<Fingering> fingering; // none: a name only
};

} // namespace

std::optional<MusicalKey> songKey(const Song &song)
{
    const auto key = parseKey(song.value("key"));
    if (!key)
        return std::nullopt;
    return transposeKey(*key, songTranspose(song));
}

int shownShift(const Song &song, int capo)
{
    // With {transpose: 2} and a capo on 3 the names move by -1.
    return songTranspose(song) - capo;
}

Spelling shownSpelling(const Song &song, int capo)
{
    const auto key = songKey(song);
    // The capo lowers the key the names are spelled for: a song sounding in Eb with a capo on 3 is
    // spelled for C.
    return keySpelling(key ? std::optional(transposeKey(*key, -capo)) : std::nullopt);
}

std::string shownSymbol(const std::string &written, int shift, Spelling spelling)
{
    // Whole octaves, up or down, keep the symbol exactly as written, its spelling included.
    if (shift % 12 == 0)
        return written;
    return transposeSymbol(written, shift, spelling).value_or(written);
}

const Instrument &songInstrument(const Song &song)
{
    if (const Instrument *named = findInstrument(song.value(InstrumentDirective)))
        return *named;
    int strings = 0;
    for (const SongLine &line : song.lines) {
        if (!isDefine(line))
            continue;
        const int frets = fretsOf(line);
        // Six wins over any other count, even one met earlier; otherwise the first count that is
        // not 0 stands.
        if (frets == 6)
            return guitar();
        if (strings == 0)
            strings = frets;
    }
    // Indexed by count of strings less MinStrings, so the names must stay in rising order with no
    // count left out.
    static constexpr std::string_view ByCount[] = {
        "ukulele", "banjo", "guitar", "7-string-guitar", "8-string-guitar",
    };
    const Instrument *byCount = strings >= MinStrings && strings <= MaxStrings
        ? findInstrument(ByCount[strings - MinStrings])
        : nullptr;
    return byCount ? *byCount : guitar();
}

SongChords songChords(const Song &song, const SongSetting &setting)
{
    SongChords result;
    const int shift = shownShift(song, setting.capo);
    const Spelling spelling = shownSpelling(song, setting.capo);
    const Instrument &instrument = songInstrument(song);
    // Compares addresses, not contents: songInstrument has to return the very object guitar()
    // gives.
    const bool onGuitar = &instrument == &guitar();
    // A tuning of another count of strings than the instrument's (the sheet window's six-string
    // default) gives way to the instrument's own.
    const SheetTuning shownTuning = setting.tuning.size() == std::size_t(instrument.strings())
        ? setting.tuning
        : instrumentSheetTuning(instrument);
    const auto tuning = pitchClassesOf(shownTuning);
    const StringTuning strings = stringTuningOf(instrument, shownTuning);

    // Collected before any lyrics are read, so that a chord can use a define that stands later in
    // the song.
    std::vector<Defined> defines;
    for (const SongLine &line : song.lines) {
        if (!isDefine(line))
            continue;
        std::string error;
        const auto definition = parseDefine(logicalText(line), instrument.strings(), &error,
                                            DefineForms::OtherPrograms);
        if (!definition) {
            result.problems.push_back({line.number, error});
            continue;
        }
        Defined defined {definition->name, parseChordSymbol(definition->name), std::nullopt};
        if (definition->hasFrets) {
            defined.fingering = definition->fingering;
            // The strings' frets start at index 1; index 0 belongs to no string and gets a fixed
            // value.
            defined.fingering->Frets[0] = 0;
        }
        defines.push_back(std::move(defined));
    }

    std::map<std::string, std::size_t> seen;
    // Adds a chord once, at its first use. The name is the shown one, so with {transpose: 2} a
    // written C is looked up among the defines as D.
    auto use = [&](const std::string &name, std::size_t lineNumber) {
        if (seen.count(name))
            return;
        seen.emplace(name, result.chords.size());
        SongChord chord;
        chord.name = name;
        chord.line = lineNumber;
        const auto reading = parseChordSymbol(name);
        auto defined = std::find_if(defines.begin(), defines.end(),
                                    [&](const Defined &d) { return d.name == name; });
        // The same name comes first, then the same reading. Without the check on reading, a name
        // that cannot be parsed would equal every define whose name cannot be parsed either, and
        // take its shape.
        if (defined == defines.end() && reading)
            defined = std::find_if(defines.begin(), defines.end(),
                                   [&](const Defined &d) { return d.reading == reading; });
        SheetDiagram diagram;
        diagram.name = name;
        diagram.tuning = shownTuning;
        diagram.instrument = &instrument;
        // A define that gives only a name falls through to the search, as if there were no define.
        if (defined != defines.end() && defined->fingering) {
            diagram.fingering = *defined->fingering;
            chord.diagram = diagram;
        } else if (reading && tuning) {
            const std::vector<Voicing> voicings =
                onGuitar ? findVoicings(*reading, *tuning) : findVoicings(*reading, strings);
            if (!voicings.empty()) {
                // Relies on placeFrets giving a result for each voicing the search returns.
                diagram.fingering = *placeFrets(voicings.front().frets, voicings.front().topFret);
                chord.diagram = diagram;
                chord.chosenByVelvane = true;
            }
        }
        result.chords.push_back(std::move(chord));
    };

    for (const SongLine &line : song.lines) {
        if (line.kind != SongLine::Kind::Lyrics)
            continue;
        for (const ChordMark &mark : line.chords) {
            // "[*Rit.]" is an annotation, not a chord.
            if (mark.symbol.starts_with('*'))
                continue;
            std::string error;
            // Checked as written, before the shift, so the problem quotes the text that stands in
            // the file.
            if (!parseChordSymbol(mark.symbol, &error)) {
                result.problems.push_back(
                    {line.number, "the chord [" + mark.symbol + "] cannot be read: " + error});
                continue;
            }
            use(shownSymbol(mark.symbol, shift, spelling), line.number);
        }
    }
    // Chords the song defines but never plays are shown after the others.
    // Their names are written ones, so they are left out while the song is shown moved.
    if (shift % 12 == 0) {
        for (const SongLine &line : song.lines) {
            if (!isDefine(line))
                continue;
            // No error is asked for, as the first pass over these lines has already reported it.
            const auto definition = parseDefine(logicalText(line), instrument.strings(), nullptr,
                                                DefineForms::OtherPrograms);
            if (definition && !seen.count(definition->name))
                use(definition->name, line.number);
        }
    }
    // Problems of defines were gathered before those of lyrics, so they are merged into line order
    // here; a stable sort keeps two bad chords of one line from left to right.
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const SongProblem &a, const SongProblem &b) { return a.line < b.line; });
    return result;
}

std::string keyAndCapoLine(const Song &song, int capo)
{
    const auto key = songKey(song);
    if (capo > 0) {
        std::string line = "Capo " + std::to_string(capo);
        if (key)
            line += " (sounds in " + keyName(*key) + ")";
        return line;
    }
    return key ? "Key: " + keyName(*key) : std::string();
}

void transposeSong(Song &song, int semitones)
{
    if (semitones % 12 == 0)
        return;
    // The key as written, not songKey: {transpose} stays in the song and would otherwise be
    // counted twice.
    const auto written = parseKey(song.value("key"));
    const std::optional<MusicalKey> key =
        written ? std::optional(transposeKey(*written, semitones)) : std::nullopt;
    if (key)
        setDirective(song, "key", keyName(*key));
    const Spelling spelling = keySpelling(key);
    // Taken before the loop, which may erase the very defines that songInstrument counts frets
    // from.
    const int strings = songInstrument(song).strings();
    auto moved = [&](const std::string &symbol) {
        return transposeSymbol(symbol, semitones, spelling).value_or(symbol);
    };

    // Advanced by hand: erase already returns the next line, so a step after it would skip one.
    for (auto line = song.lines.begin(); line != song.lines.end();) {
        if (line->kind == SongLine::Kind::Lyrics) {
            for (ChordMark &mark : line->chords)
                mark.symbol = moved(mark.symbol);
        } else if (isDefine(*line)) {
            auto definition =
                parseDefine(logicalText(*line), strings, nullptr, DefineForms::OtherPrograms);
            if (definition && parseChordSymbol(definition->name)) {
                definition->name = moved(definition->name);
                if (!definition->hasFrets) {
                    line->text = "{" + line->name + ": " + definition->name + "}";
                } else {
                    Fingering &f = definition->fingering;
                    // A shape moves by shifting its top fret, which leaves an open string where it
                    // was, so a single one rules the move out.
                    const bool movable =
                        std::none_of(f.Frets.begin() + 1, f.Frets.begin() + 1 + f.Strings,
                                     [](int16_t v) { return v == Fingering::Open; });
                    if (!movable) {
                        line = song.lines.erase(line);
                        continue;
                    }
                    // The remainder keeps its sign, so -14 moves by -2. A result off the range
                    // goes an octave along the neck, where the shape gives the same chord: 3 moved
                    // by -5 is -2, which becomes 10.
                    int top = f.TopFret + (semitones % 12);
                    if (top < Fingering::MinTopFret)
                        top += 12;
                    if (top > Fingering::MaxTopFret)
                        top -= 12;
                    f.TopFret = static_cast<int16_t>(top);
                    line->text = formatDefine(*definition);
                }
                // Keeps value in step with text: what follows the first colon and one space, less
                // the closing brace. "{define: D}" gives "D".
                line->value = line->text.substr(line->text.find(':') + 2);
                line->value.pop_back();
            }
        }
        ++line;
    }
}

void chooseVoicing(Song &song, const std::string &name, const Fingering &fingering)
{
    ChordDefinition definition;
    definition.name = name;
    definition.fingering = fingering;
    definition.fingering.Frets[0] = 0;
    SongLine line;
    line.kind = SongLine::Kind::Directive;
    line.name = "define";
    line.text = formatDefine(definition);
    line.value = line.text.substr(std::string_view("{define: ").size());
    line.value.pop_back();

    for (SongLine &existing : song.lines) {
        if (!isDefine(existing))
            continue;
        const auto defined =
            parseDefine(logicalText(existing), AnyStrings, nullptr, DefineForms::OtherPrograms);
        // Replaces the first define of that name, which is also the one songChords finds first. It
        // returns at once because line has been moved from.
        if (defined && defined->name == name) {
            line.number = existing.number;
            existing = std::move(line);
            return;
        }
    }
    // After the last define, or else after the directives that head the song.
    auto at = std::find_if(song.lines.rbegin(), song.lines.rend(), isDefine);
    // base() of a reverse iterator points just past the element found, so the insertion lands
    // right after the last define. With none, it lands before the first lyrics, section start or
    // comment, or at the end if there is no such line.
    auto where = at != song.lines.rend()
        ? at.base()
        : std::find_if(song.lines.begin(), song.lines.end(), [](const SongLine &l) {
              return l.kind != SongLine::Kind::Directive || l.name.starts_with("start_of_")
                  || l.name.starts_with("comment");
          });
    song.lines.insert(where, std::move(line));
}
