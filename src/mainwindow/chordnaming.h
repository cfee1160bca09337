#pragma once

// The main window's choice of the name printed on the diagram, and the Chord menu items that make
// it: Name As (the classic name and the chart readings of the chord on the diagram, and with a
// capo on the shape's name; the one picked is printed instead), Chart Names (every naming prints
// the top reading), Spelling (how
// the readings write black keys) and Rename... (any typed name). The window's naming asks
// nameChord() what to print after each press or arrow step and calls clear() at Clear and at a
// preset; a pick, a rename, or a change of style that concerns the name on the diagram comes back
// through the nameChosen signal, and the window redraws with it and keeps it as ChordName (a pick
// or a rename is announced by aboutToPick first, for the window's undo history). The
// window hands in a function that reads its fingering and tuning boxes as they are, and the
// diagram, whose tooltip lists the readings of the chord named last. The classic name is the
// six-string guitar's; on other instruments the normal naming prints the best chart name, and
// Name As lists the chart readings alone.

#include "fingering.h"
#include "instrument.h"
#include "readings.h"
#include "spelling.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QWidget;

// A fingering, the texts of the tuning boxes (one per string), the instrument, which the naming
// reads, and the fret of the capo (0: none), behind which the fingering is a shape.
struct ChordOnDiagram
{
    Fingering fingering;
    PerString<std::string> openNotes;
    const Instrument *instrument = &guitar();
    int capo = 0;

    // What sounds: the boxes' notes raised by the capo.
    OpenStrings openStrings() const;
    // The boxes' notes as they are, which name the shape the hand makes.
    OpenStrings shapeStrings() const;
    // The boxes' notes on the instrument, each string in the octave nearest its own, raised by the
    // capo; nothing when a box holds no note name.
    std::optional<StringTuning> stringTuning() const;
    // What sounds: on the six-string guitar as the classic naming has always read it, elsewhere
    // by pitch as the instrument reads its bass.
    Sounding sounding() const;
    // The shape's own reading, as if there were no capo.
    Sounding shapeSounding() const;
};

class ChordNaming : public QObject
{
    Q_OBJECT

public:
    struct Choice
    {
        enum class Kind {
            Normal, // the classic name, or the top reading with Chart Names on
            Classic, // the classic name, picked
            Reading, // a reading, picked; spelled as Spelling says
            Typed, // a name typed in Rename...
            Shape, // a reading of the shape behind the capo, picked; spelled as Reading
        };
        Kind kind = Kind::Normal;
        Reading reading {};
        QString typed;

        friend bool operator==(const Choice &, const Choice &) = default;
    };

    // Everything about the name that is not the chord itself, as a value: a window that keeps
    // history saves it with the fingering, the tuning and ChordName, and gives it back.
    struct State
    {
        Choice choice;
        bool printed = false; // false from start-up and after Clear until the next naming
        QString name; // the name printed last; stays after Clear, as ChordName does
        Sounding named; // the notes named last, which the tooltip reads; nothing after Clear

        friend bool operator==(const State &, const State &) = default;
    };

    ChordNaming(QWidget *owner, QWidget *diagram, std::function<ChordOnDiagram()> currentChord);

    // A separator, Name As, Chart Names, Spelling and Rename..., at the end of the Chord menu.
    void addTo(QMenu *chordMenu);

    // The normal naming of the chord on the diagram, to be printed; any pick is dropped.
    QString nameChord();
    // The diagram shows no name until the next naming, which is a normal one.
    void clear();
    // A name that came with the chord (a pasted one) is printed as if typed in Rename...; the
    // window draws it.
    void carry(const QString &name);

    State state() const { return m_state; }
    void setState(const State &state);
    bool chartNames() const;
    // As the menu items do: a name on the diagram changes with them.
    void setChartNames(bool on);
    void setSpelling(Spelling spelling);
    Spelling spelling() const { return m_spelling; }

    enum class Pick { NameAs, Rename };

signals:
    // Right before a pick from Name As or a name from Rename... changes the state, so that the
    // window can note the state before it; nameChosen follows.
    void aboutToPick(ChordNaming::Pick pick);
    void nameChosen(const QString &name);

private:
    static constexpr int MostReadingsListed = 8;
    static constexpr int MostReadingsInToolTip = 5;

    QString normalName(const ChordOnDiagram &chord) const;
    void updateToolTip();
    void choose(const Choice &choice, const QString &name);
    void fillNameAs();
    void addShapeName(const ChordOnDiagram &chord, const Sounding &sounding);
    void chartNamesToggled();
    void spellingChosen(Spelling spelling);
    void rename();

    QWidget *m_owner;
    QWidget *m_diagram;
    std::function<ChordOnDiagram()> m_currentChord;
    State m_state;
    Spelling m_spelling = Spelling::Charts;

    QMenu *m_nameAs = nullptr;
    QAction *m_chartNames = nullptr;
    QMenu *m_spellingMenu = nullptr;
    std::array<QAction *, 3> m_spellings {}; // in the order of Spelling
    QAction *m_rename = nullptr;
};
