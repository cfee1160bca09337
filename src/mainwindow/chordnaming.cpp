/*
 * Works out the name to print for a chord, builds the menu items that change it, and keeps where
 * the printed name came from. A ChordOnDiagram is read afresh through m_currentChord for each
 * naming and each filling of Name As, then turned into a Sounding from which the readings come.
 * m_state ties this together: the tooltip and the check marks in Name As are derived from it.
 * Picks go through choose(), which emits nameChosen, whereas nameChord(), carry() and setState()
 * emit nothing and leave the drawing to their caller.
 */
#include "chordnaming.h"

#include "capo.h"
#include "messagebox.h"
#include "naming.h"

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>

namespace {

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

OpenStrings ChordOnDiagram::openStrings() const
{
    return raisedByCapo(shapeStrings(), capo);
}

OpenStrings ChordOnDiagram::shapeStrings() const
{
    // The elements are views of the texts in openNotes, so this ChordOnDiagram must outlive the
    // result.
    OpenStrings strings(static_cast<int>(openNotes.size()), std::string_view());
    for (std::size_t k = 0; k < openNotes.size(); ++k)
        strings[k] = openNotes[k];
    return strings;
}

std::optional<StringTuning> ChordOnDiagram::stringTuning() const
{
    // Raised by pitch, not by note name, so that no string changes its octave.
    const OpenStrings notes = shapeStrings();
    auto tuning = tuningFromNotes(*instrument, std::span(notes.begin(), notes.end()));
    // Each fret of the capo adds one to every open string: 40 behind capo 3 becomes 43. Without a
    // tuning there is nothing to raise, and the empty optional is returned.
    if (tuning)
        for (Pitch &pitch : tuning->open)
            pitch = static_cast<Pitch>(pitch + capo);
    return tuning;
}

Sounding ChordOnDiagram::sounding() const
{
    // Instruments are compared by address, so instrument must point at the very object guitar()
    // returns to count as the guitar. When stringTuning() has no result on another instrument, the
    // note names are read instead of pitches.
    if (instrument != &guitar())
        if (const auto tuning = stringTuning())
            return soundingOf(fingering, *tuning);
    return soundingOf(fingering, openStrings());
}

Sounding ChordOnDiagram::shapeSounding() const
{
    ChordOnDiagram shape = *this;
    shape.capo = 0;
    return shape.sounding();
}

ChordNaming::ChordNaming(QWidget *owner, QWidget *diagram,
                         std::function<ChordOnDiagram()> currentChord)
    : QObject(owner)
    , m_owner(owner)
    , m_diagram(diagram)
    , m_currentChord(std::move(currentChord))
{
}

void ChordNaming::addTo(QMenu *chordMenu)
{
    chordMenu->addSeparator()->setObjectName(QStringLiteral("mnuSep2"));

    m_nameAs = chordMenu->addMenu(QStringLiteral("Name As"));
    m_nameAs->setObjectName(QStringLiteral("mnuNameAs"));
    m_nameAs->menuAction()->setObjectName(QStringLiteral("mnuNameAsMenu"));
    m_nameAs->menuAction()->setEnabled(false); // nothing sounds at start
    // Listed afresh whenever the Chord menu opens: the fingering and the tuning may have changed.
    connect(chordMenu, &QMenu::aboutToShow, this, &ChordNaming::fillNameAs);
    connect(m_nameAs, &QMenu::aboutToShow, this, &ChordNaming::fillNameAs);

    m_chartNames = chordMenu->addAction(QStringLiteral("Chart Names"));
    m_chartNames->setObjectName(QStringLiteral("mnuChartNames"));
    m_chartNames->setCheckable(true);
    // toggled also fires when setChartNames() changes the check, so a name on the diagram follows
    // either way. The Spelling items use triggered, which setChecked() does not fire, and
    // setSpelling() therefore calls spellingChosen() itself.
    connect(m_chartNames, &QAction::toggled, this, &ChordNaming::chartNamesToggled);

    m_spellingMenu = chordMenu->addMenu(QStringLiteral("Spelling"));
    m_spellingMenu->setObjectName(QStringLiteral("mnuSpelling"));
    auto *group = new QActionGroup(m_spellingMenu);
    const std::array<std::pair<Spelling, const char *>, 3> spellings {{
        {Spelling::Charts, "As Charts"},
        {Spelling::Sharps, "Sharps"},
        {Spelling::Flats, "Flats"},
    }};
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        const auto [spelling, caption] = spellings[i];
        QAction *item = m_spellingMenu->addAction(QString::fromLatin1(caption));
        item->setObjectName(QStringLiteral("mnuSpelling(%1)").arg(i));
        item->setCheckable(true);
        item->setChecked(spelling == m_spelling);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, spelling] { spellingChosen(spelling); });
        m_spellings[i] = item;
    }

    m_rename = chordMenu->addAction(QStringLiteral("Rename..."));
    m_rename->setObjectName(QStringLiteral("mnuRename"));
    m_rename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_rename, &QAction::triggered, this, &ChordNaming::rename);
}

bool ChordNaming::chartNames() const
{
    return m_chartNames && m_chartNames->isChecked();
}

void ChordNaming::setChartNames(bool on)
{
    if (m_chartNames)
        m_chartNames->setChecked(on);
}

void ChordNaming::setSpelling(Spelling spelling)
{
    // Before addTo() there is no item to check, yet the spelling is kept in m_spelling and addTo()
    // checks the matching item later.
    if (QAction *item = m_spellings[static_cast<std::size_t>(spelling)])
        item->setChecked(true);
    spellingChosen(spelling);
}

QString ChordNaming::normalName(const ChordOnDiagram &chord) const
{
    const OpenStrings openNotes = chord.openStrings();
    if (chartNames() || chord.instrument != &guitar())
        return fromStd(chartName(chord.sounding(), m_spelling));
    return fromStd(NameChord(chord.fingering, openNotes));
}

QString ChordNaming::nameChord()
{
    const ChordOnDiagram chord = m_currentChord();
    // Resets the choice to Normal, so a picked or typed name lasts only until the next naming. No
    // signal is emitted: the caller prints the returned name.
    m_state.choice = {};
    m_state.printed = true;
    m_state.name = normalName(chord);
    m_state.named = chord.sounding();
    updateToolTip();
    return m_state.name;
}

void ChordNaming::clear()
{
    // m_state.name is left alone, so Rename... still offers the last name; printed being false is
    // what takes the marks off the Name As entries.
    m_state.choice = {};
    m_state.printed = false;
    m_state.named = {};
    updateToolTip();
}

void ChordNaming::setState(const State &state)
{
    m_state = state;
    updateToolTip();
}

void ChordNaming::updateToolTip()
{
    QStringList lines;
    // Reads the notes kept at the last naming, not the chord now on the diagram, so a change of
    // spelling relists the same chord.
    for (const Reading &reading : readChord(m_state.named)) {
        if (lines.size() == MostReadingsInToolTip)
            break;
        QString line = fromStd(symbol(reading, m_spelling));
        if (reading.omitted)
            line += QStringLiteral(" (") + fromStd(omissions(reading)) + QLatin1Char(')');
        lines << line;
    }
    m_diagram->setToolTip(lines.join(QLatin1Char('\n')));
}

void ChordNaming::choose(const Choice &choice, const QString &name)
{
    // The state is complete before nameChosen goes out, so a slot that calls state() gets the new
    // one. A caller that changes the named notes does so first, since the tooltip reads them.
    m_state.choice = choice;
    m_state.printed = true;
    m_state.name = name;
    updateToolTip();
    emit nameChosen(name);
}

void ChordNaming::fillNameAs()
{
    m_nameAs->clear();
    const ChordOnDiagram chord = m_currentChord();
    const QString classic = chord.instrument == &guitar()
        ? fromStd(NameChord(chord.fingering, chord.openStrings()))
        : QString();
    const Sounding sounding = chord.sounding();
    const std::vector<Reading> readings = nameAsReadings(sounding);

    using Kind = Choice::Kind;
    const Kind kind = m_state.choice.kind;
    // The mark goes where the printed name came from, and only if that entry still reads the
    // same: after a change of tuning the printed name may be none of them.
    const auto printedFrom = [this](bool source, const QString &text) {
        return m_state.printed && source && m_state.name == text;
    };

    if (!classic.isEmpty()) {
        QAction *item = m_nameAs->addAction(classic);
        item->setCheckable(true);
        item->setChecked(
            printedFrom(kind == Kind::Classic || (kind == Kind::Normal && !chartNames()), classic));
        connect(item, &QAction::triggered, this, [this, classic, sounding] {
            // The signal comes before any change to m_state, so that state() still gives a slot
            // the old one. sounding was captured when the menu was filled, so the notes match the
            // entry's text.
            emit aboutToPick(Pick::NameAs);
            m_state.named = sounding;
            choose({Kind::Classic, {}, {}}, classic);
        });
    }
    if (!classic.isEmpty() && !readings.empty())
        m_nameAs->addSeparator();
    int listed = 0;
    for (const Reading &reading : readings) {
        // The count goes up after the comparison: the first reading has listed == 1 in the body,
        // which the test for the top reading needs, and a ninth one ends the loop.
        if (listed++ == MostReadingsListed)
            break;
        const QString text = fromStd(symbol(reading, m_spelling));
        QAction *item = m_nameAs->addAction(text);
        item->setCheckable(true);
        const bool source = (kind == Kind::Reading && m_state.choice.reading == reading)
            || (kind == Kind::Normal && (chartNames() || chord.instrument != &guitar())
                && listed == 1);
        item->setChecked(printedFrom(source, text));
        connect(item, &QAction::triggered, this, [this, reading, text, sounding] {
            emit aboutToPick(Pick::NameAs);
            m_state.named = sounding;
            choose({Kind::Reading, reading, {}}, text);
        });
    }
    addShapeName(chord, sounding);
    m_nameAs->menuAction()->setEnabled(!m_nameAs->isEmpty());
}

// With a capo on, players read the shape's name on their charts ("C" played behind capo 3 sounds
// Eb): the shape's top reading follows what sounds, under a separator of its own.
void ChordNaming::addShapeName(const ChordOnDiagram &chord, const Sounding &sounding)
{
    if (chord.capo == 0)
        return;
    const Readings shapes = readChord(chord.shapeSounding());
    if (shapes.empty())
        return;
    const Reading shape = *shapes.begin();
    // Only name is printed; text is for the menu. A C shape behind capo 3 is listed as "C (shape,
    // capo 3)" and prints "C".
    const QString name = fromStd(symbol(shape, m_spelling));
    const QString text = name + QStringLiteral(" (shape, capo %1)").arg(chord.capo);
    if (!m_nameAs->isEmpty())
        m_nameAs->addSeparator();
    QAction *item = m_nameAs->addAction(text);
    item->setObjectName(QStringLiteral("mnuNameAsShape"));
    item->setCheckable(true);
    item->setChecked(m_state.printed && m_state.choice.kind == Choice::Kind::Shape
                     && m_state.choice.reading == shape && m_state.name == name);
    connect(item, &QAction::triggered, this, [this, shape, name, sounding] {
        emit aboutToPick(Pick::NameAs);
        m_state.named = sounding;
        choose({Choice::Kind::Shape, shape, {}}, name);
    });
}

void ChordNaming::chartNamesToggled()
{
    // A picked or typed name stays as it is. nameChord() has already renewed the state when
    // choose() runs; choose() is still needed to emit nameChosen.
    if (m_state.printed && m_state.choice.kind == Choice::Kind::Normal)
        choose({}, nameChord());
}

void ChordNaming::spellingChosen(Spelling spelling)
{
    if (spelling == m_spelling)
        return;
    m_spelling = spelling;
    updateToolTip();
    if (!m_state.printed)
        return;
    // A picked reading is spelled again from the Reading kept in the choice, without reading the
    // chord anew. Picked classic names and typed names keep their text.
    if (m_state.choice.kind == Choice::Kind::Reading || m_state.choice.kind == Choice::Kind::Shape)
        choose(m_state.choice, fromStd(symbol(m_state.choice.reading, m_spelling)));
    else if (m_state.choice.kind == Choice::Kind::Normal && chartNames())
        choose({}, nameChord());
}

void ChordNaming::rename()
{
    QInputDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("renameDialog"));
    dialog.setWindowTitle(QStringLiteral("Rename Chord"));
    dialog.setLabelText(QStringLiteral("Name to print on the diagram:"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(m_state.name);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Blanks at either end come from pasting and would be printed; a box left empty still means
    // "print no name", but one of blanks only is most likely a slip.
    const QString typed = dialog.textValue().trimmed();
    if (typed.isEmpty() && !dialog.textValue().isEmpty()) {
        showMessage(m_owner, QMessageBox::Warning, QStringLiteral("Rename"),
                    QStringLiteral("A name of blanks only is not a name. Type the name to print, "
                                   "or leave the box empty to print no name."));
        return;
    }
    // Reached with an empty text too, which then counts as printed. The named notes stay, so the
    // tooltip goes on listing the readings of the chord behind the typed name.
    emit aboutToPick(Pick::Rename);
    choose({Choice::Kind::Typed, {}, typed}, typed);
}

void ChordNaming::carry(const QString &name)
{
    m_state.choice = {Choice::Kind::Typed, {}, name};
    m_state.printed = true;
    m_state.name = name;
    // The chord is read at this moment, so the fingering and the tuning must already be the ones
    // that came with the name.
    m_state.named = m_currentChord().sounding();
    updateToolTip();
}
