#include "handmodel.h"

#include <algorithm>
#include <array>
#include <cmath>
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

class Assigner
{
public:
    Assigner(const AbsoluteFrets &frets, double scaleLength)
        : m_frets(frets)
        , m_scale(scaleLength)
    {
        for (int s = 0; s < static_cast<int>(frets.size()); ++s) {
            if (frets[s] > 0)
                m_pressed[m_count++] = s;
        }
        std::stable_sort(m_pressed.begin(), m_pressed.begin() + m_count,
                         [&](int a, int b) { return frets[a] < frets[b]; });
        m_finger = Fingers(static_cast<int>(frets.size()), '0');
    }

    HandShape best()
    {
        m_best.fingers = Fingers(static_cast<int>(m_frets.size()), '0');
        if (m_count == 0) {
            m_best.playable = true;
            return m_best;
        }
        place(0);
        return m_best;
    }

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
        for (int f = 1; f <= 4; ++f) {
            for (int g = f + 1; g <= 4; ++g) {
                if (m_fret[f] == 0 || m_fret[g] == 0)
                    continue;
                const double reach = fingerPosition(m_scale, m_fret[g])
                    - fingerPosition(m_scale, m_fret[f]) - ComfortableReach * (g - f);
                if (reach > 0)
                    cost += static_cast<int>(std::lround(reach * StretchCostPerMm));
            }
        }
        if (m_best.playable && cost >= m_best.cost)
            return;
        m_best.playable = true;
        m_best.cost = cost;
        m_best.fingers = m_finger;
        m_best.fingersUsed = static_cast<uint8_t>(used);
        m_best.barres = static_cast<uint8_t>(barres);
        m_best.indexBarre = indexBarre;
    }

    const AbsoluteFrets &m_frets;
    double m_scale;
    std::array<int, MaxStrings> m_pressed {};
    int m_count = 0;
    std::array<int, 5> m_fret {}; // by finger; 0 unused
    std::array<int, 5> m_strings {};
    Fingers m_finger;
    HandShape m_best;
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

HandShape holdFrets(const AbsoluteFrets &frets, const StringTuning &tuning)
{
    return Assigner(frets, tuning.instrument->scaleLength).best();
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
