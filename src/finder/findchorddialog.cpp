/*
 * Turns the chord picked in the boxes into a list of fingerings and hands back the one chosen. A
 * change of root, type or bass runs listVoicings(), which searches again and keeps the full result
 * in m_voicings; a change of near fret, movable or difficulty runs only showVoicings(), which
 * filters that result anew. Either way m_pages ends on the diagram list or on a message, and the
 * methods that read the choice check which page is up. The constructors fill the boxes first and
 * then list by hand.
 */
#include "findchorddialog.h"

#include "chordplayer.h"
#include "fingeringsound.h"
#include "voicingdelegate.h"
#include "voicinglist.h"
#include "voicingmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {

// Roots and basses are offered from C up, as guitarists count.
constexpr PitchClass C = 3;

// A voicing list shows this many columns and rows before it scrolls.
constexpr int Columns = 4;
constexpr int Rows = 2;

QString fromStd(const std::string &text)
{
    return QString::fromStdString(text);
}

// The tuning's notes as the tuning boxes hold them; they live as long as the program.
OpenStrings notesOf(const StringTuning &tuning)
{
    OpenStrings notes(tuning.strings(), std::string_view());
    for (std::size_t s = 0; s < notes.size(); ++s)
        notes[s] = noteText(pitchClassOf(tuning.open[s]));
    return notes;
}

// The spin box's value that stands for no near fret, shown as "Any".
constexpr int AnyFret = -1;

// The choices that left nothing: "near fret 20, movable (no open strings) and easy".
QString describe(const VoicingFilter &choices)
{
    // At least one choice must be set, because takeLast() needs an entry to take. showVoicings()
    // calls this only after the choices have emptied a list that had voicings.
    QStringList what;
    if (choices.nearFret)
        what << QStringLiteral("near fret %1").arg(*choices.nearFret);
    if (choices.movableOnly)
        what << QStringLiteral("movable (no open strings)");
    if (choices.hardest == Difficulty::Easy)
        what << QStringLiteral("easy");
    else if (choices.hardest == Difficulty::Medium)
        what << QStringLiteral("medium or easy");
    // The last entry is taken off first, so an empty rest means there was just one. "movable (no
    // open strings)" and "easy" become "movable (no open strings) and easy"; with three entries
    // the first two are joined by a comma.
    const QString last = what.takeLast();
    return what.isEmpty() ? last : what.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The buddy is what makes the label's & letter work: Alt and that letter move the focus to the
// control.
QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

FindChordDialog::FindChordDialog(const OpenStrings &tuning, const Fingering &current,
                                 Spelling spelling, QWidget *parent)
    : QDialog(parent)
    , m_spelling(spelling)
{
    setObjectName(QStringLiteral("FindChordDialog"));
    setWindowTitle(QStringLiteral("Find Chord"));

    // OpenStrings holds only views of the texts, so they are copied here for playChosen(), which
    // needs them after the constructor has returned.
    for (std::size_t s = 0; s < m_openNotes.size(); ++s)
        m_openNotes[s] = std::string(tuning[s]);
    int badString = 0;
    m_tuning = openPitchClasses(tuning, &badString);
    // An unreadable tuning does not stop the dialog from opening. The text is kept, and
    // listVoicings() shows it in place of any list. badString counts from 1, so string 3 is
    // tuning[2].
    if (!m_tuning) {
        const std::string_view text = tuning[static_cast<std::size_t>(badString - 1)];
        m_tuningProblem =
            QStringLiteral("String %1 is tuned to \"%2\", which is no note name. Choose its note "
                           "in the tuning box first.")
                .arg(badString)
                .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

    m_root = new QComboBox(this);
    m_root->setObjectName(QStringLiteral("cboRoot"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cboType"));
    m_bass = new QComboBox(this);
    m_bass->setObjectName(QStringLiteral("cboBass"));
    // -1 is no pitch class; chord() takes a negative value as "the bass is the root". The entry
    // must stay at index 0, which is selected below for a chord without a slash.
    m_bass->addItem(QStringLiteral("None"), -1);
    for (int i = 0; i < 12; ++i) {
        // C is 3, so the values run 3, 4 ... 11, 0, 1, 2: at i = 9 the sum 12 wraps to 0. A row is
        // therefore not its pitch class, and code that selects a note has to go through
        // findData().
        const auto note = static_cast<PitchClass>((C + i) % 12);
        const QString name = QString::fromLatin1(noteName(note, spelling).data());
        m_root->addItem(name, note);
        m_bass->addItem(name, note);
    }
    // The texts stay empty until fillTypes() writes them, as they depend on the root. Here the row
    // does equal the type's number, which setCurrentIndex(start.type) and fillTypes() rely on.
    for (std::size_t t = 0; t < ChordVocabulary.size(); ++t)
        m_type->addItem(QString(), static_cast<int>(t));

    m_near = new QSpinBox(this);
    m_near->setObjectName(QStringLiteral("spnNear"));
    // A spin box shows its special text at its minimum, so AnyFret has to be the lower end of the
    // range. Being -1, it leaves fret 0 as a choice of its own.
    m_near->setRange(AnyFret, MaxFret);
    m_near->setSpecialValueText(QStringLiteral("Any"));
    m_near->setValue(AnyFret);
    m_near->setToolTip(
        QStringLiteral("Only fingerings whose lowest pressed fret is within two of this fret"));
    m_movable = new QCheckBox(QStringLiteral("&Movable shapes only"), this);
    m_movable->setObjectName(QStringLiteral("chkMovable"));
    m_movable->setToolTip(QStringLiteral("Only fingerings without open strings, which move up "
                                         "and down the neck"));
    m_hardest = new QComboBox(this);
    m_hardest->setObjectName(QStringLiteral("cboHardest"));
    for (const Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const std::string_view word = difficultyWord(d);
        m_hardest->addItem(QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size())),
                           static_cast<int>(d));
    }
    // filter() sets no limit for Hard, so at first no voicing is held back for its difficulty.
    m_hardest->setCurrentIndex(m_hardest->findData(static_cast<int>(Difficulty::Hard)));

    m_model = new VoicingModel(this);
    m_list = new VoicingList(this);
    m_list->setObjectName(QStringLiteral("lstVoicings"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    // The view may then measure one item and use that size throughout, so the delegate has to give
    // every voicing the same size.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_delegate = new VoicingDelegate(m_model, m_list);
    m_delegate->setTuning(openClassesOf(tuning));
    m_list->setItemDelegate(m_delegate);
    m_list->setModel(m_model);
    m_list->setAccessibleName(QStringLiteral("Fingerings"));

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    // Messages can quote what a tuning box holds; as plain text, a "<" in it is shown and not read
    // as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setMargin(12);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(m_list);
    m_pages->addWidget(m_message);
    // Room for the first page of diagrams, whatever the style's margins and scroll bar take.
    const QSize item = m_list->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex());
    // The width covers four items, both frame edges and a vertical scroll bar; without the bar's
    // share, its appearance could push the fourth column onto the next row. Items 100 wide ask for
    // 400 plus those extras.
    m_pages->setMinimumSize(Columns * item.width() + 2 * m_list->frameWidth()
                                + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
                            Rows * item.height() + 2 * m_list->frameWidth() + 4);

    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("lblPosition"));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_play = new QToolButton(this);
    m_play->setObjectName(QStringLiteral("cmdPlay"));
    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_play->setToolTip(QStringLiteral("Play the fingering (Space)"));
    m_play->setAccessibleName(QStringLiteral("Play"));
    m_play->setVisible(false);
    connect(m_play, &QToolButton::clicked, this, &FindChordDialog::playChosen);
    // The filter sees a key press before the list does, which is how eventFilter() can take Space
    // away from it.
    m_list->installEventFilter(this);

    auto *chooser = new QHBoxLayout;
    chooser->addWidget(buddyLabel(QStringLiteral("&Root:"), m_root, this));
    chooser->addWidget(m_root);
    chooser->addSpacing(12);
    chooser->addWidget(buddyLabel(QStringLiteral("&Type:"), m_type, this));
    chooser->addWidget(m_type);
    chooser->addSpacing(12);
    chooser->addWidget(buddyLabel(QStringLiteral("&Bass:"), m_bass, this));
    chooser->addWidget(m_bass);
    chooser->addStretch();

    auto *choices = new QHBoxLayout;
    choices->addWidget(buddyLabel(QStringLiteral("N&ear fret:"), m_near, this));
    choices->addWidget(m_near);
    choices->addSpacing(12);
    choices->addWidget(m_movable);
    choices->addSpacing(12);
    choices->addWidget(buddyLabel(QStringLiteral("&Up to:"), m_hardest, this));
    choices->addWidget(m_hardest);
    choices->addStretch();

    auto *layout = new QGridLayout(this);
    layout->addLayout(chooser, 0, 0, 1, 2);
    layout->addLayout(choices, 1, 0, 1, 2);
    layout->addWidget(buddyLabel(QStringLiteral("&Fingerings, easiest first:"), m_list, this), 2, 0,
                      1, 2);
    layout->addWidget(m_pages, 3, 0, 1, 2);
    auto *status = new QHBoxLayout;
    status->addWidget(m_play);
    status->addWidget(m_position, 1);
    layout->addLayout(status, 4, 0);
    layout->addWidget(m_buttons, 4, 1);
    layout->setRowStretch(3, 1);

    // Open with the chord on the window's diagram, if it is one.
    Reading start {C, 0, C, 0};
    // With an unreadable tuning, or a fingering that has no reading, the dialog keeps the start
    // above: root C, the first type and no bass.
    if (m_tuning) {
        const Readings readings = readChord(soundingOf(current, tuning));
        if (!readings.empty())
            start = readings.front();
    }
    // The boxes are set before their signals are connected, so these three changes start no
    // search. The two calls that follow do the work once, with the whole chord in place.
    m_root->setCurrentIndex(m_root->findData(start.root));
    m_type->setCurrentIndex(start.type);
    m_bass->setCurrentIndex(start.isSlash() ? m_bass->findData(start.bass) : 0);
    fillTypes();
    listVoicings();

    // A new root changes the type symbols as well. Rewriting the item texts leaves the type's
    // index alone, so it does not set off a second search through m_type.
    connect(m_root, &QComboBox::currentIndexChanged, this, [this] {
        fillTypes();
        listVoicings();
    });
    connect(m_type, &QComboBox::currentIndexChanged, this, &FindChordDialog::listVoicings);
    connect(m_bass, &QComboBox::currentIndexChanged, this, &FindChordDialog::listVoicings);
    connect(m_near, &QSpinBox::valueChanged, this, &FindChordDialog::showVoicings);
    connect(m_movable, &QCheckBox::toggled, this, &FindChordDialog::showVoicings);
    connect(m_hardest, &QComboBox::currentIndexChanged, this, &FindChordDialog::showVoicings);
    // setModel() gave the list this selection model, so the connection has to come after it. A
    // later setModel() would bring a new selection model without this connection.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FindChordDialog::showPosition);
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setTabOrder(m_list, m_root);
    setTabOrder(m_root, m_type);
    setTabOrder(m_type, m_bass);
    setTabOrder(m_bass, m_near);
    setTabOrder(m_near, m_movable);
    setTabOrder(m_movable, m_hardest);
    setTabOrder(m_hardest, m_buttons);
    (m_pages->currentWidget() == m_list ? static_cast<QWidget *>(m_list) : m_root)->setFocus();
}

// The other constructor runs first, on note names alone, and builds and lists everything. Once
// m_strings is set, listVoicings() and playChosen() work from the instrument instead, so the chord
// is read and listed a second time.
FindChordDialog::FindChordDialog(const StringTuning &tuning, const Fingering &current,
                                 Spelling spelling, QWidget *parent)
    : FindChordDialog(notesOf(tuning), current, spelling, parent)
{
    m_strings = tuning;
    m_delegate->setInstrument(*tuning.instrument);
    m_delegate->setTuning(openClassesOf(tuning.open));
    // Open with the chord on the window's diagram as the instrument reads it.
    const Readings readings = readChord(soundingOf(current, tuning));
    if (!readings.empty()) {
        // The signals are connected by now. Unblocked, each box could start a search on a half-set
        // chord, such as the new root with the old type. The blocked root does not refresh the
        // type symbols either, hence the fillTypes() call; the blockers end with this scope,
        // before the one listing below.
        const QSignalBlocker root(m_root), type(m_type), bass(m_bass);
        const Reading start = readings.front();
        m_root->setCurrentIndex(m_root->findData(start.root));
        m_type->setCurrentIndex(start.type);
        m_bass->setCurrentIndex(start.isSlash() ? m_bass->findData(start.bass) : 0);
        fillTypes();
    }
    listVoicings();
    (m_pages->currentWidget() == m_list ? static_cast<QWidget *>(m_list) : m_root)->setFocus();
}

void FindChordDialog::setDiagramStyle(const DiagramStyle &style)
{
    m_delegate->setStyle(style);
    // The delegate is not a widget and the rows have not changed, so the viewport is asked to
    // repaint.
    m_list->viewport()->update();
}

// Only the pointer is kept and the dialog does not delete the player, which must therefore live as
// long as it can be played. Null hides the button and makes playChosen() do nothing.
void FindChordDialog::setPlayer(ChordPlayer *player)
{
    m_player = player;
    m_play->setVisible(player != nullptr);
}

void FindChordDialog::playChosen()
{
    const std::optional<Fingering> chosen = chosenFingering();
    if (!m_player || !chosen)
        return;
    OpenStrings tuning;
    for (std::size_t s = 0; s < m_openNotes.size(); ++s)
        tuning[s] = m_openNotes[s];
    ChordSound sound;
    sound.strings = m_strings ? soundStrings(*chosen, *m_strings) : soundStrings(*chosen, tuning);
    // The player's message also becomes the button's tooltip, so it can be read again after the
    // popup has gone.
    m_player->play(sound, [this](const QString &message) {
        m_play->setToolTip(message);
        QToolTip::showText(m_play->mapToGlobal(m_play->rect().center()), message, m_play);
    });
}

// Space on the list plays the voicing; the list would only select it again.
bool FindChordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only a plain Space is taken. With a modifier held, or without a player, the key goes on to
    // the list as usual.
    if (watched == m_list && event->type() == QEvent::KeyPress && m_player
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        playChosen();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<Fingering> FindChordDialog::chosenFingering() const
{
    const QModelIndex index = m_list->currentIndex();
    // While a message is up there is no choice, whatever index the hidden list may have.
    if (m_pages->currentWidget() != m_list || !index.isValid())
        return std::nullopt;
    return m_model->fingering(index.row());
}

Reading FindChordDialog::chord() const
{
    // Without a bass, the root fills the bass place: root C and "None" give 3 for both. Picking
    // the root's own note as the bass gives the same Reading.
    const auto root = static_cast<PitchClass>(m_root->currentData().toInt());
    const int bass = m_bass->currentData().toInt();
    return {root, static_cast<uint8_t>(m_type->currentData().toInt()),
            bass < 0 ? root : static_cast<PitchClass>(bass), 0};
}

VoicingFilter FindChordDialog::filter() const
{
    VoicingFilter filter;
    // "Any" leaves nearFret unset, whereas 0 is passed on as a real fret. Hard likewise leaves
    // `hardest` at its default.
    if (m_near->value() != AnyFret)
        filter.nearFret = m_near->value();
    filter.movableOnly = m_movable->isChecked();
    const auto hardest = static_cast<Difficulty>(m_hardest->currentData().toInt());
    if (hardest != Difficulty::Hard)
        filter.hardest = hardest;
    return filter;
}

// The types as symbols on the chosen root: "C", "Cm", "C7"...
void FindChordDialog::fillTypes()
{
    const auto root = static_cast<PitchClass>(m_root->currentData().toInt());
    // The row serves as the type number. The root is passed as the bass too, so the symbols stand
    // for the chord without a separate bass.
    for (int t = 0; t < m_type->count(); ++t)
        m_type->setItemText(t,
                            fromStd(symbol({root, static_cast<uint8_t>(t), root, 0}, m_spelling)));
}

void FindChordDialog::listVoicings()
{
    if (!m_tuning) {
        showMessage(m_tuningProblem);
        return;
    }
    const Reading asked = chord();
    m_voicings = m_strings ? ::findVoicings(asked, *m_strings) : ::findVoicings(asked, *m_tuning);
    // A new chord opens on its best voicing.
    m_model->setVoicings({}, QString());
    showVoicings();
}

// The chord's voicings that the choices keep, in the finder's order. A choice changed keeps the
// voicing chosen when it is still listed.
void FindChordDialog::showVoicings()
{
    // The message that listVoicings() put up stays when a choice is changed.
    if (!m_tuning)
        return;
    const Reading asked = chord();
    // Nothing was found even before the choices, so the reason lies in the chord or the tuning. A
    // list emptied by the choices gets its own message below.
    if (m_voicings.empty()) {
        showMessage(fromStd(noVoicingsReason(asked, m_spelling)));
        return;
    }
    const VoicingFilter choices = filter();
    std::vector<Voicing> kept = filterVoicings(m_voicings, choices);
    const QString name = fromStd(symbol(asked, m_spelling));
    if (kept.empty()) {
        showMessage(QStringLiteral("No fingering of %1 is %2.").arg(name, describe(choices)));
        return;
    }
    // The choice is copied out before setVoicings() replaces the rows, since the row number means
    // nothing in the new list. The copy is then looked up by value: a voicing at row 5 moves to
    // row 3 when the filter drops two before it, and one that was itself dropped gives row 0.
    const QModelIndex current = m_list->currentIndex();
    const std::optional<Voicing> chosen = current.isValid() && m_pages->currentWidget() == m_list
        ? std::optional<Voicing>(m_model->voicing(current.row()))
        : std::nullopt;
    const auto at = chosen ? std::find(kept.begin(), kept.end(), *chosen) : kept.end();
    const int row = at == kept.end() ? 0 : static_cast<int>(at - kept.begin());
    m_model->setVoicings(std::move(kept), name);
    // The page has to change before the current index does: that change runs showPosition(), which
    // leaves the label blank unless the list is the page shown.
    m_pages->setCurrentWidget(m_list);
    m_list->setCurrentIndex(m_model->index(row));
    m_list->scrollTo(m_model->index(row));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
    // Called directly as well, because the constructor's first listing comes before currentChanged
    // is connected, and the total can change while the current row does not.
    showPosition();
}

void FindChordDialog::showPosition()
{
    const QModelIndex index = m_list->currentIndex();
    // Rows count from 0 and the label from 1, so row 4 of 12 voicings reads "5 of 12".
    m_position->setText(
        index.isValid() && m_pages->currentWidget() == m_list
            ? QStringLiteral("%1 of %2").arg(index.row() + 1).arg(m_model->rowCount())
            : QString());
}

void FindChordDialog::showMessage(const QString &message)
{
    // The old rows go too, so no fingering of an earlier chord stays behind the message. The next
    // list then opens on row 0.
    m_model->setVoicings({}, QString());
    m_message->setText(message);
    m_pages->setCurrentWidget(m_message);
    // With nothing to choose, OK stays off until showVoicings() has a list again.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_position->clear();
}
