// How many notes each garden plant has, for the photo cards: counted once per state of the
// note bloc, so a long list asks for its counts without going through every note per card.
#pragma once

#include "presentation/plant_list/plant_list_backend.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class GardenPlantNoteCounts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The notes are loaded: the counts hold.
    Q_PROPERTY(bool loaded READ loaded NOTIFY countsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY countsChanged)
    // Bumped with every new count, for bindings that call count().
    Q_PROPERTY(int revision READ revision NOTIFY countsChanged)

public:
    explicit GardenPlantNoteCounts(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int revision() const { return m_revision; }
    // The notes linked to the garden plant, 0 for one without notes.
    Q_INVOKABLE int count(qint64 gardenPlantId) const;

signals:
    void countsChanged();

private:
    void recount();

    PlantListBackend m_backend;
    bool m_loaded = false;
    bool m_loading = false;
    int m_revision = 0;
    QHash<QString, int> m_counts;
};

} // namespace hortana::presentation
