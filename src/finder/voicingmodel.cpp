/*
 * Holds the voicings with the chord's name and turns a row into text or a fingering on request.
 * Nothing is cached: data() formats its answer from the stored voicing, and setVoicings() replaces
 * the whole list at once.
 */
#include "voicingmodel.h"

#include "spokenname.h"

namespace {

QString wordOf(const Voicing &voicing)
{
    const std::string_view word = difficultyWord(voicing.difficulty());
    // A string_view need not end in a zero byte, so the length goes along.
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

} // namespace

VoicingModel::VoicingModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void VoicingModel::setVoicings(std::vector<Voicing> voicings, const QString &name)
{
    // Both members change inside the reset, because the accessible text combines them; indexes a
    // view held before it are no longer valid.
    beginResetModel();
    m_voicings = std::move(voicings);
    m_name = name;
    endResetModel();
}

int VoicingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_voicings.size());
}

QVariant VoicingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Voicing &voicing = m_voicings[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(formatFrets(voicing.frets));
    case DifficultyRole:
        return wordOf(voicing);
    case Qt::AccessibleTextRole:
        return QString::fromStdString(describeDiagram(fingering(index.row()), m_name.toStdString()))
            + QStringLiteral(", ") + wordOf(voicing);
    default:
        return {};
    }
}

Fingering VoicingModel::fingering(int row) const
{
    // at() throws std::out_of_range for a row outside the list, a negative one included, since the
    // cast makes it huge.
    const Voicing &voicing = m_voicings.at(static_cast<std::size_t>(row));
    // findVoicings gives each voicing a top fret whose five rows hold every pressed fret.
    return placeFrets(voicing.frets, voicing.topFret).value_or(Fingering {});
}
