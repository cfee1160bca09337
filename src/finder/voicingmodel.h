#pragma once

// The voicings that the Find Chord dialog lists, as a Qt list model: one row per voicing, best
// first, each with its chart text ("x32010"), how hard the hand finds it (DifficultyRole: "easy",
// "medium" or "hard", from the hand model's cost), what a screen reader says for it, and the
// chord's name to print on its diagram. The dialog hands in findVoicings()'s result, filtered by
// its choices, and the name; the view's delegate (VoicingDelegate) draws each row from
// fingering(), the chart text and the difficulty word.

#include "voicings.h"

#include <QAbstractListModel>
#include <QString>

#include <vector>

class VoicingModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { DifficultyRole = Qt::UserRole + 1 };

    explicit VoicingModel(QObject *parent = nullptr);

    void setVoicings(std::vector<Voicing> voicings, const QString &name);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The row's voicing in the box, at its top fret.
    Fingering fingering(int row) const;
    const Voicing &voicing(int row) const { return m_voicings.at(static_cast<std::size_t>(row)); }
    QString name() const { return m_name; }

private:
    std::vector<Voicing> m_voicings;
    QString m_name;
};
