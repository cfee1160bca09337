#include "handmodel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr int FingerCost = 100;
constexpr int BarreCost = 100;
constexpr int SmallBarreCost = 150; // the ring or little finger across strings
constexpr int FlatBarreCost = 150; // an index barre with nothing pressed higher
constexpr int BarreUnderCost = 50; // an index barre with strings pressed higher between its ends
constexpr int StretchCostPerMm = 6;
constexpr int HigherFingerCost = 5; // per finger number above the index: the hand's own order
constexpr int WidestSmallBarre = 4; // strings under a ring or little finger

// Where a finger pressing fret n sits, in millimetres from the nut: the middle of the fret.
double fingerPosition(double scaleLength, int fret)
{
    return (fretDistance(scaleLength, fret - 1) + fretDistance(scaleLength, fret)) / 2;
}

// What stretching two fingers `apart` finger numbers apart from fret `low` to fret `high` costs.
int stretchCost(double scaleLength, int low, int high, int apart)
{
    const double reach = fingerPosition(scaleLength, high) - fingerPosition(scaleLength, low)
        - ComfortableReach * apart;
    return reach > 0 ? static_cast<int>(std::lround(reach * StretchCostPerMm)) : 0;
}

// The lowest fret pressed, 0 when none is.
int lowestPressed(const AbsoluteFrets &frets)
{
    int lowest = 0;
    for (int16_t fret : frets) {
        if (fret > 0 && (lowest == 0 || fret < lowest))
            lowest = fret;
    }
    return lowest;
}

// One way to hold a pattern of frets: the finger on each string, what it costs apart from the
// stretch, and the fret of each finger counted from the lowest pressed fret (1), 0 unused. All
// of it but the stretch is the same wherever the pattern lies on the neck.
struct Placement
{
    std::array<char, MaxStrings> fingers;
    std::array<int8_t, 5> fretOf;
    int16_t cost;
    uint32_t order; // found order-th by the search, which keeps the first of equal costs
    uint8_t used;
    uint8_t barres;
    bool indexBarre;
};

// Every way four fingers can hold the frets, in the order the search meets them.
class Assigner
{
public:
    Assigner(const AbsoluteFrets &frets, int lowest, std::vector<Placement> &placements)
        : m_frets(frets)
        , m_lowest(lowest)
        , m_placements(placements)
    {
        for (int s = 0; s < static_cast<int>(frets.size()); ++s) {
            if (frets[s] > 0)
                m_pressed[m_count++] = s;
        }
        std::stable_sort(m_pressed.begin(), m_pressed.begin() + m_count,
                         [&](int a, int b) { return frets[a] < frets[b]; });
        m_finger.fill('0');
    }

    void run() { place(0); }

private:
    void place(int i)
    {
        if (i == m_count) {
            finish();
            return;
        }
        const int s = m_pressed[i];
        const int fret = m_frets[s];
        for (int f = 1; f <= 4; ++f) {
            if (m_fret[f] != 0) {
                if (m_fret[f] != fret || f == 2)
                    continue;
            } else {
                bool ordered = true;
                for (int g = 1; g <= 4 && ordered; ++g) {
                    if (m_fret[g] == 0)
                        continue;
                    ordered = g < f ? m_fret[g] <= fret : m_fret[g] >= fret;
                }
                if (!ordered)
                    continue;
            }
            const bool fresh = m_fret[f] == 0;
            m_fret[f] = fret;
            ++m_strings[f];
            m_finger[s] = static_cast<char>('0' + f);
            place(i + 1);
            m_finger[s] = '0';
            --m_strings[f];
            if (fresh)
                m_fret[f] = 0;
        }
    }

    void finish()
    {
        const int strings = static_cast<int>(m_frets.size());
        int cost = 0, used = 0, barres = 0;
        bool indexBarre = false;
        for (int f = 1; f <= 4; ++f) {
            if (m_fret[f] == 0)
                continue;
            ++used;
            cost += FingerCost + HigherFingerCost * (f - 1);
            if (m_strings[f] < 2)
                continue;
            int first = -1, last = -1;
            for (int s = 0; s < strings; ++s) {
                if (m_finger[s] == '0' + f) {
                    first = first < 0 ? s : first;
                    last = s;
                }
            }
            bool flat = true;
            for (int s = first; s <= last; ++s) {
                if (m_frets[s] < m_fret[f])
                    return; // open, muted or lower under the barre
                flat = flat && m_frets[s] == m_fret[f];
            }
            if (!flat && f == 1)
                cost += BarreUnderCost;
            if (f > 1) {
                if (last - first + 1 > WidestSmallBarre)
                    return;
                for (int s = last + 1; s < strings; ++s) {
                    if (m_frets[s] == 0)
                        return;
                }
                // Two other fingers lower on the neck cannot hold strings on both sides of it.
                int lowerBelow = 0, lowerAbove = 0;
                for (int s = 0; s < strings; ++s) {
                    const int g = m_finger[s] - '0';
                    if (g <= 0 || g == f || m_fret[g] >= m_fret[f])
                        continue;
                    if (s < first)
                        lowerBelow |= 1 << g;
                    else if (s > last)
                        lowerAbove |= 1 << g;
                }
                if (lowerBelow && lowerAbove && lowerBelow != lowerAbove)
                    return;
            } else {
                // Whatever lies at the index barre's fret lies under it. It lies there to leave
                // the other fingers free for strings pressed higher; with nothing higher, separate
                // fingers are easier where there are enough (A x02220 is 1 2 3).
                bool higher = false;
                for (int s = 0; s < strings; ++s) {
                    if (m_frets[s] == m_fret[1] && m_finger[s] != '1')
                        return;
                    higher = higher || m_frets[s] > m_fret[1];
                }
                if (!higher && m_strings[1] <= 4)
                    cost += FlatBarreCost;
                indexBarre = true;
            }
            ++barres;
            cost += f > 1 ? SmallBarreCost : BarreCost;
        }
        Placement placement;
        placement.fingers = m_finger;
        for (int f = 0; f <= 4; ++f)
            placement.fretOf[f] =
                static_cast<int8_t>(m_fret[f] == 0 ? 0 : m_fret[f] - m_lowest + 1);
        placement.cost = static_cast<int16_t>(cost);
        placement.used = static_cast<uint8_t>(used);
        placement.barres = static_cast<uint8_t>(barres);
        placement.indexBarre = indexBarre;
        placement.order = m_found++;
        m_placements.push_back(placement);
    }

    const AbsoluteFrets &m_frets;
    int m_lowest;
    std::vector<Placement> &m_placements;
    std::array<int, MaxStrings> m_pressed {};
    int m_count = 0;
    std::array<int, 5> m_fret {}; // by finger; 0 unused
    std::array<int, 5> m_strings {};
    std::array<char, MaxStrings> m_finger;
    uint32_t m_found = 0;
};

// The placements of each pattern met so far, kept for the thread's life: the finder meets the same
// few hundred patterns at every position of every chord, and working out a pattern's placements
// costs far more than looking them up. A pattern is each string muted, open or pressed 0..5 frets
// above the lowest pressed fret; wider ones are worked out every time. A pattern's placements are
// kept cheapest first without the stretch, which only adds, so the search for the best can stop
// at the first one that cannot beat it.
class PlacementCache
{
public:
    static constexpr int WidestPattern = 5;

    // The stretch of every later call is on this scale.
    void useScale(double scaleLength)
    {
        if (scaleLength == m_scale)
            return;
        m_scale = scaleLength;
        m_stretchKnown.fill(false);
    }

    // The placements of the frets, whose lowest pressed fret is `lowest`.
    std::span<const Placement> placements(const AbsoluteFrets &frets, int lowest)
    {
        uint32_t key = handPattern(static_cast<int>(frets.size()));
        for (int16_t fret : frets) {
            if (fret - lowest > WidestPattern) {
                m_scratch.clear();
                work(frets, lowest, m_scratch);
                return m_scratch;
            }
            key = handPattern(key, fret, lowest);
        }
        return placements(frets, lowest, key);
    }

    // The same for frets whose pattern is `key`.
    std::span<const Placement> placements(const AbsoluteFrets &frets, int lowest, uint32_t key)
    {
        if (2 * (m_used + 1) > m_slots.size())
            grow();
        Slot *slot = find(key);
        if (slot->key != key) {
            m_scratch.clear();
            work(frets, lowest, m_scratch);
            const std::size_t needed = m_placements.size() + m_scratch.size();
            if (needed * sizeof(Placement) > m_limit)
                return m_scratch; // full: kept no longer, worked out each time
            if (needed > m_placements.capacity()) {
                const std::size_t most = m_limit / sizeof(Placement);
                m_placements.reserve(std::min(std::max(needed, 2 * m_placements.capacity()), most));
            }
            slot->key = key;
            slot->first = static_cast<uint32_t>(m_placements.size());
            slot->count = static_cast<uint32_t>(m_scratch.size());
            m_placements.insert(m_placements.end(), m_scratch.begin(), m_scratch.end());
            ++m_used;
        }
        return std::span<const Placement>(m_placements).subspan(slot->first, slot->count);
    }

    // What is kept stays; only new patterns are held to the limit.
    void limitKept(std::size_t bytes) { m_limit = bytes; }

    // What two fingers `gap` apart pressing frets `low` and `high` counted from the lowest
    // pressed fret `lowest` (1 up) cost in stretch on the scale, worked out once per scale and
    // lowest fret.
    int stretch(double scaleLength, int lowest, int low, int high, int gap)
    {
        useScale(scaleLength);
        if (lowest >= static_cast<int>(m_stretch.size()) || high > WidestPattern + 1)
            return stretchCost(scaleLength, lowest - 1 + low, lowest - 1 + high, gap);
        auto &block = m_stretch[static_cast<std::size_t>(lowest)];
        if (!m_stretchKnown[static_cast<std::size_t>(lowest)]) {
            m_stretchKnown[static_cast<std::size_t>(lowest)] = true;
            for (int f = 1; f <= WidestPattern + 1; ++f) {
                for (int g = f; g <= WidestPattern + 1; ++g) {
                    for (int apart = 1; apart <= 3; ++apart)
                        block[static_cast<std::size_t>(f)][static_cast<std::size_t>(g)]
                             [static_cast<std::size_t>(apart)] =
                                 stretchCost(scaleLength, lowest - 1 + f, lowest - 1 + g, apart);
                }
            }
        }
        return block[static_cast<std::size_t>(low)][static_cast<std::size_t>(high)]
                    [static_cast<std::size_t>(gap)];
    }

private:
    struct Slot
    {
        uint32_t key = 0; // 0: empty (a key holds the string count, never 0)
        uint32_t first = 0;
        uint32_t count = 0;
    };

    static void work(const AbsoluteFrets &frets, int lowest, std::vector<Placement> &placements)
    {
        const auto first = static_cast<std::ptrdiff_t>(placements.size());
        Assigner(frets, lowest, placements).run();
        std::stable_sort(placements.begin() + first, placements.end(),
                         [](const Placement &a, const Placement &b) { return a.cost < b.cost; });
    }

    Slot *find(uint32_t key)
    {
        const std::size_t mask = m_slots.size() - 1;
        // The product's high bits: its low ones would be the last strings' codes alone.
        std::size_t i = (key * 0x9E3779B1u) >> m_shift;
        while (m_slots[i].key != 0 && m_slots[i].key != key)
            i = (i + 1) & mask;
        return &m_slots[i];
    }

    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * m_slots.size()));
        old.swap(m_slots);
        m_shift = 32 - std::countr_zero(m_slots.size());
        for (const Slot &slot : old) {
            if (slot.key != 0)
                *find(slot.key) = slot;
        }
    }

    std::vector<Slot> m_slots;
    int m_shift = 32;
    std::size_t m_used = 0;
    std::vector<Placement> m_placements;
    // A long session that meets the patterns of every chord on every instrument would otherwise
    // keep hundreds of MiB (a quarter of a GiB for the 8-string guitar's alone).
    std::size_t m_limit = std::size_t {32} << 20;
    std::vector<Placement> m_scratch;
    double m_scale = -1;
    // By lowest fret, then the two fingers' frets from it and how far apart the fingers are.
    std::array<std::array<std::array<std::array<int, 4>, WidestPattern + 2>, WidestPattern + 2>,
               MaxFret + 1>
        m_stretch {};
    std::array<bool, MaxFret + 1> m_stretchKnown {};
};

// The movable shapes that chord books teach, each written where it is first learned (mostly in
// open position) on the strings it sounds; "x" strings must be muted. A voicing whose frets are
// one of them moved by the same number of frets on every sounding string, in a tuning whose
// sounding strings are those of the row, gets the row's bonus: `home` where it is written,
// `moved` anywhere else. The E- and A-shape barres weigh most everywhere: they are what books
// print first for keys without an open chord. The open C, G and D chords and the few other open
// chords books print first weigh as much at home, and little moved up, where books seldom use
// them.
constexpr int Most = 400;
constexpr int Grip = 350;
constexpr int Little = 100;

constexpr StringPitches Standard {40, 45, 50, 55, 59, 64};
constexpr StringPitches DropD {38, 45, 50, 55, 59, 64};
constexpr StringPitches OpenG {38, 43, 50, 55, 59, 62};

struct BookShape
{
    const StringPitches *tuning;
    std::string_view frets;
    int home;
    int moved;
};

constexpr BookShape BookShapes[] {
    // E shapes, root on the lowest string: major, minor, 7, m7, maj7.
    {&Standard, "022100", Most, Most},
    {&Standard, "022000", Most, Most},
    {&Standard, "020100", Most, Most},
    {&Standard, "020000", Most, Most},
    {&Standard, "021100", Most, Most},
    // A shapes, root on the fifth string: major, minor, 7, m7, maj7.
    {&Standard, "x02220", Most, Most},
    {&Standard, "x02210", Most, Most},
    {&Standard, "x02020", Most, Most},
    {&Standard, "x02010", Most, Most},
    {&Standard, "x02120", Most, Most},
    // C, G and D shapes, and open chords that books print first.
    {&Standard, "x32010", Most, Little},
    {&Standard, "x32310", Most, Little},
    {&Standard, "x32000", Most, Little},
    {&Standard, "x32210", Most, Little}, // 6
    {&Standard, "x32030", Most, Little}, // add9
    {&Standard, "320003", Most, Little},
    {&Standard, "320001", Most, Little},
    {&Standard, "320000", Most, Little}, // 6
    {&Standard, "xx0232", Most, Little},
    {&Standard, "xx0231", Most, Little},
    {&Standard, "xx0212", Most, Little},
    {&Standard, "xx0211", Most, Little},
    {&Standard, "xx0222", Most, Little},
    {&Standard, "xx0202", Most, Little}, // 6
    {&Standard, "xx0233", Most, Little}, // sus4
    {&Standard, "xx0230", Most, Little}, // sus2
    {&Standard, "xx3210", Most, Little}, // Fmaj7
    {&Standard, "xx3211", Most, Little}, // the small F
    {&Standard, "x21202", Most, Little}, // B7
    {&Standard, "x20202", Most, Little}, // Bm7
    {&Standard, "x33011", Most, Little}, // Csus4
    {&Standard, "022120", Most, Little}, // E6
    {&Standard, "022020", Most, Little}, // Em6
    {&Standard, "320002", Most, Little}, // Gmaj7
    // Diminished and half-diminished grips, movable as they are.
    {&Standard, "xx0101", Grip, Grip}, // dim7
    {&Standard, "xx0111", Grip, Grip}, // m7b5
    {&Standard, "7x776x", Grip, Grip}, // m7b5
    {&Standard, "2x121x", Grip, Grip}, // dim7
    {&Standard, "x3434x", Grip, Grip}, // m7b5
    {&Standard, "x3424x", Grip, Grip}, // dim7
    // sus, 6, m6 and 7sus4 on the E and A shapes.
    {&Standard, "022200", Most, Grip},
    {&Standard, "020200", Most, Grip},
    {&Standard, "x02230", Most, Grip},
    {&Standard, "x02200", Most, Grip},
    {&Standard, "x02030", Most, Grip},
    {&Standard, "x02222", Grip, Grip}, // 6: C6 x35555
    {&Standard, "x02212", Grip, Grip}, // m6
    // The four-string grips of jazz books, root on the sixth or fifth string.
    {&Standard, "0x010x", Grip, Grip}, // 7
    {&Standard, "0x000x", Grip, Grip}, // m7
    {&Standard, "0x110x", Grip, Grip}, // maj7: Fmaj7 1x221x
    {&Standard, "x0202x", Grip, Grip}, // 7
    {&Standard, "x0201x", Grip, Grip}, // m7
    {&Standard, "x0212x", Grip, Grip}, // maj7: Cmaj7 x3545x
    // Ninths and thirteenths.
    {&Standard, "x32333", Grip, Grip}, // 9
    {&Standard, "x31333", Grip, Grip}, // m9
    {&Standard, "x32355", Grip, Grip}, // 13
    {&Standard, "020102", Most, Grip}, // 9 on the sixth string
    {&Standard, "x32233", Grip, Grip}, // 6/9
    // Drop D: the D shapes over the open low D.
    {&DropD, "000232", Most, Little},
    {&DropD, "000231", Most, Little},
    {&DropD, "000212", Most, Little},
    {&DropD, "000211", Most, Little},
    {&DropD, "000xxx", Most, Most},
    // Open G: the straight barre, and the 7 with the top string up three frets.
    {&OpenG, "000000", Most, Most},
    {&OpenG, "000003", Most, Grip},
};

struct ParsedShape
{
    AbsoluteFrets frets;
    const BookShape *row;
};

const std::vector<ParsedShape> &parsedShapes()
{
    static const std::vector<ParsedShape> shapes = [] {
        std::vector<ParsedShape> parsed;
        for (const BookShape &row : BookShapes) {
            if (auto frets = parseFrets(row.frets, static_cast<int>(row.tuning->size()), nullptr))
                parsed.push_back({*frets, &row});
        }
        return parsed;
    }();
    return shapes;
}

} // namespace

namespace {

thread_local PlacementCache cache;

// The hand holds the frets as `placement` does; its cost is the caller's.
void takeFingers(HandShape &hand, const Placement &placement, std::size_t strings)
{
    hand.playable = true;
    std::copy_n(placement.fingers.begin(), strings, hand.fingers.begin());
    hand.fingersUsed = placement.used;
    hand.barres = placement.barres;
    hand.indexBarre = placement.indexBarre;
}

// holdFrets() with the frets' placements looked up; `lowest` is 1 up.
HandShape holdPlaced(const AbsoluteFrets &frets, const StringTuning &tuning, int lowest,
                     std::span<const Placement> placements)
{
    HandShape best;
    best.fingers = Fingers(static_cast<int>(frets.size()), '0');
    // The cheapest placement with the stretch, the first found of equal ones, as a search keeping
    // the first one found would choose.
    const double scale = tuning.instrument->scaleLength;
    const Placement *chosen = nullptr;
    for (const Placement &placement : placements) {
        if (chosen && placement.cost > best.cost)
            break;
        int cost = placement.cost;
        for (int f = 1; f <= 4; ++f) {
            for (int g = f + 1; g <= 4; ++g) {
                if (placement.fretOf[f] != 0 && placement.fretOf[g] != 0)
                    cost += cache.stretch(scale, lowest, placement.fretOf[f], placement.fretOf[g],
                                          g - f);
            }
        }
        if (chosen && (cost > best.cost || (cost == best.cost && placement.order > chosen->order)))
            continue;
        chosen = &placement;
        best.cost = cost;
    }
    if (!chosen)
        return best;
    takeFingers(best, *chosen, frets.size());
    return best;
}

} // namespace

HandShape holdFrets(const AbsoluteFrets &frets, const StringTuning &tuning)
{
    const int lowest = lowestPressed(frets);
    if (lowest == 0) {
        HandShape best;
        best.fingers = Fingers(static_cast<int>(frets.size()), '0');
        best.playable = true;
        return best;
    }
    return holdPlaced(frets, tuning, lowest, cache.placements(frets, lowest));
}

void limitKeptHands(std::size_t bytes)
{
    cache.limitKept(bytes);
}

HandShape holdFrets(const AbsoluteFrets &frets, const StringTuning &tuning, int lowest,
                    uint32_t pattern)
{
    return holdPlaced(frets, tuning, lowest, cache.placements(frets, lowest, pattern));
}

SteadyHand steadyHold(const AbsoluteFrets &frets, const StringTuning &tuning, int lowest,
                      uint32_t pattern)
{
    SteadyHand steady;
    if (lowest == 0) {
        steady.hand = holdFrets(frets, tuning);
        return steady;
    }
    steady.hand.fingers = Fingers(static_cast<int>(frets.size()), '0');
    const std::span<const Placement> placements = cache.placements(frets, lowest, pattern);
    if (placements.empty())
        return steady;
    // The first of the cheapest ways wins wherever its stretch is nothing: the others cost as
    // much or more and were found later.
    const Placement &first = placements.front();
    const double scale = tuning.instrument->scaleLength;
    // The frets narrow up the neck, so the stretch between the same fingers only shrinks: from
    // the first fret where it is nothing, it stays nothing. That fret is found by halving.
    const auto stretchAt = [&](int at) {
        int stretch = 0;
        for (int f = 1; f <= 4; ++f) {
            for (int g = f + 1; g <= 4; ++g) {
                if (first.fretOf[f] != 0 && first.fretOf[g] != 0)
                    stretch += cache.stretch(scale, at, first.fretOf[f], first.fretOf[g], g - f);
            }
        }
        return stretch;
    };
    int low = 1, high = MaxFret + 1; // the fret lies in low..high
    while (low < high) {
        const int middle = (low + high) / 2;
        if (stretchAt(middle) == 0)
            high = middle;
        else
            low = middle + 1;
    }
    steady.from = low;
    steady.hand.cost = first.cost;
    takeFingers(steady.hand, first, frets.size());
    return steady;
}

HandShape holdFretsAfresh(const AbsoluteFrets &frets, const StringTuning &tuning)
{
    HandShape best;
    best.fingers = Fingers(static_cast<int>(frets.size()), '0');
    const int lowest = lowestPressed(frets);
    if (lowest == 0) {
        best.playable = true;
        return best;
    }
    std::vector<Placement> placements;
    Assigner(frets, lowest, placements).run();
    const double scale = tuning.instrument->scaleLength;
    for (const Placement &placement : placements) {
        int cost = placement.cost;
        for (int f = 1; f <= 4; ++f) {
            for (int g = f + 1; g <= 4; ++g) {
                if (placement.fretOf[f] != 0 && placement.fretOf[g] != 0)
                    cost += stretchCost(scale, lowest - 1 + placement.fretOf[f],
                                        lowest - 1 + placement.fretOf[g], g - f);
            }
        }
        if (best.playable && cost >= best.cost)
            continue;
        best.playable = true;
        best.cost = cost;
        std::copy_n(placement.fingers.begin(), frets.size(), best.fingers.begin());
        best.fingersUsed = placement.used;
        best.barres = placement.barres;
        best.indexBarre = placement.indexBarre;
    }
    return best;
}

Difficulty difficulty(int handCost)
{
    if (handCost < 350)
        return Difficulty::Easy;
    return handCost < 600 ? Difficulty::Medium : Difficulty::Hard;
}

std::string_view difficultyWord(Difficulty difficulty)
{
    switch (difficulty) {
    case Difficulty::Easy:
        return "easy";
    case Difficulty::Medium:
        return "medium";
    case Difficulty::Hard:
        break;
    }
    return "hard";
}

std::optional<Difficulty> parseDifficulty(std::string_view word)
{
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        if (difficultyWord(d) == word)
            return d;
    }
    return std::nullopt;
}

namespace {

// The bonus of the best row that the frets match; with `bassSide`, pattern strings below the
// first sounding string may be muted: the bass's own string (bassString) and one more.
int matchBonus(const AbsoluteFrets &frets, const StringTuning &tuning, bool bassSide,
               int bassString = -1)
{
    std::size_t firstSounding = 0;
    while (firstSounding < frets.size() && frets[firstSounding] < 0)
        ++firstSounding;
    int bonus = 0;
    for (const ParsedShape &shape : parsedShapes()) {
        if (shape.frets.size() != frets.size()
            || std::max(shape.row->home, shape.row->moved) <= bonus)
            continue;
        bool match = true, first = true;
        int shift = 0, compared = 0, dropped = 0;
        for (std::size_t s = 0; s < frets.size() && match; ++s) {
            const int want = shape.frets[s];
            if (want < 0) {
                match = frets[s] < 0;
                continue;
            }
            if (frets[s] < 0) {
                // The bass's own string, and one more below the shape, may be left out.
                match = bassSide && s < firstSounding
                    && (s == static_cast<std::size_t>(bassString) || ++dropped <= 1);
                continue;
            }
            ++compared;
            if (pitchClassOf(tuning.open[s]) != pitchClassOf((*shape.row->tuning)[s])) {
                match = false;
                continue;
            }
            if (first) {
                shift = frets[s] - want;
                first = false;
            }
            match = frets[s] - want == shift;
        }
        if (match && !first && (!bassSide || compared >= 3))
            bonus = std::max(bonus, shift == 0 ? shape.row->home : shape.row->moved);
    }
    return bonus;
}

} // namespace

int bookShapeBonus(const AbsoluteFrets &frets, const StringTuning &tuning, bool slash)
{
    int bonus = matchBonus(frets, tuning, false);
    if (slash) {
        AbsoluteFrets upper = frets;
        int bassString = 0;
        while (bassString < static_cast<int>(upper.size()) && upper[bassString] < 0)
            ++bassString;
        if (bassString < static_cast<int>(upper.size()))
            upper[bassString] = -1;
        bonus = std::max(bonus, matchBonus(upper, tuning, true, bassString));
    }
    return bonus;
}

BookShapeMatcher::BookShapeMatcher(const StringTuning &tuning)
{
    static_assert(std::size(BookShapes) <= std::tuple_size_v<decltype(m_rows)>);
    for (const ParsedShape &shape : parsedShapes()) {
        if (shape.frets.size() != tuning.open.size())
            continue;
        Row row {};
        row.frets.fill(-1);
        for (std::size_t s = 0; s < shape.frets.size(); ++s) {
            row.frets[s] = static_cast<int8_t>(shape.frets[s]);
            if (shape.frets[s] < 0)
                row.muted = static_cast<uint8_t>(row.muted | 1u << s);
            else if (pitchClassOf(tuning.open[s]) != pitchClassOf((*shape.row->tuning)[s]))
                row.differs = static_cast<uint8_t>(row.differs | 1u << s);
        }
        for (const int16_t fret : shape.frets)
            m_highestFret = std::max<int>(m_highestFret, fret);
        row.home = static_cast<int16_t>(shape.row->home);
        row.moved = static_cast<int16_t>(shape.row->moved);
        m_rows[static_cast<std::size_t>(m_count++)] = row;
    }
    // By the strings each row mutes, so a fingering finds the rows muting just its strings.
    std::sort(m_rows.begin(), m_rows.begin() + m_count,
              [](const Row &a, const Row &b) { return a.muted < b.muted; });
    int row = 0;
    for (std::size_t muted = 0; muted < m_byMuted.size(); ++muted) {
        while (row < m_count && m_rows[static_cast<std::size_t>(row)].muted < muted)
            ++row;
        m_byMuted[muted] = static_cast<uint8_t>(row);
    }
}

// The row's bonus when the sounding strings (bit s: string s sounds) are exactly the row's own
// strings, each moved by the same number of frets; 0 otherwise. With a bass string (0 up), the
// row may also want that string and one more below the first sounding string, which are muted.
int BookShapeMatcher::matchUpper(const Row &row, const AbsoluteFrets &frets, unsigned sounding,
                                 int bassString) const
{
    const unsigned strings = (1u << frets.size()) - 1;
    const unsigned wanted = ~row.muted & strings;
    if ((row.muted & sounding) || (row.differs & sounding) || sounding == 0)
        return 0;
    if (bassString < 0) {
        if (wanted != sounding)
            return 0;
    } else {
        // Wanted but silent: only below the first sounding string, the bass's own and one more.
        const unsigned silent = wanted & ~sounding;
        const unsigned below = (sounding & -sounding) - 1;
        if ((silent & ~below) || std::popcount(silent & ~(1u << bassString)) > 1
            || std::popcount(sounding) < 3)
            return 0;
    }
    const int first = std::countr_zero(sounding);
    const int shift =
        frets[static_cast<std::size_t>(first)] - row.frets[static_cast<std::size_t>(first)];
    for (unsigned rest = sounding & (sounding - 1); rest; rest &= rest - 1) {
        const auto s = static_cast<std::size_t>(std::countr_zero(rest));
        if (frets[s] - row.frets[s] != shift)
            return 0;
    }
    return shift == 0 ? row.home : row.moved;
}

int BookShapeMatcher::bonus(const AbsoluteFrets &frets, bool slash) const
{
    unsigned sounding = 0;
    for (std::size_t s = 0; s < frets.size(); ++s) {
        if (frets[s] >= 0)
            sounding |= 1u << s;
    }
    int bonus = 0;
    const unsigned muted = ~sounding & ((1u << frets.size()) - 1);
    for (int i = m_byMuted[muted]; i < m_byMuted[muted + 1]; ++i)
        bonus =
            std::max(bonus, matchUpper(m_rows[static_cast<std::size_t>(i)], frets, sounding, -1));
    if (slash && sounding) {
        // The shape above the bass: the bass's string muted, as bookShapeBonus() reads it.
        const int bassString = std::countr_zero(sounding);
        const unsigned upper = sounding & (sounding - 1);
        for (int i = 0; i < m_count; ++i) {
            bonus = std::max(
                bonus, matchUpper(m_rows[static_cast<std::size_t>(i)], frets, upper, bassString));
        }
    }
    return bonus;
}
