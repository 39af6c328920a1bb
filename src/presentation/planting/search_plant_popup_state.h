// The plant search of the planting mode: the catalogue plants whose name holds the typed
// text, and the garden plants the garden bloc reports as added while the search is open.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "presentation/core/app_state_access.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <optional>

namespace hortana::presentation {

class PlantingModeState;

class SearchPlantPopupState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{name, latin, plantMap}] in the catalogue's order by common name.
    Q_PROPERTY(QVariantList plants READ plants NOTIFY resultsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY resultsChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY resultsChanged)
    Q_PROPERTY(int addedCount READ addedCount NOTIFY addedChanged)
    // Plants the add-plant modal has sent to the garden bloc that the bloc has not yet
    // reported as added or failed: a report now would leave them out.
    Q_PROPERTY(int waitingCount READ waitingCount NOTIFY addedChanged)

public:
    struct Backend
    {
        // The whole catalogue, or the plants whose name holds the text; none on failure or no match.
        std::function<QCoro::Task<std::optional<QList<domain::Plant>>>(QString query)> search;
        GardenBlocAccess gardens;
    };

    explicit SearchPlantPopupState(QObject *parent = nullptr);
    static void install(std::optional<Backend> backend);

    [[nodiscard]] QVariantList plants() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] int addedCount() const { return int(m_added.size()); }
    [[nodiscard]] const QList<domain::GardenPlant> &added() const { return m_added; }
    [[nodiscard]] int waitingCount() const { return std::max(0, m_sent - int(m_added.size()) - m_failedAdds); }
    [[nodiscard]] const QList<domain::Plant> &results() const { return m_plants; }

    // Each change of the field: a new lookup of the trimmed text (the whole catalogue when
    // empty). Only the answer to the latest text is shown.
    Q_INVOKABLE void search(const QString &text);
    // The modal has sent a plant to the garden bloc.
    Q_INVOKABLE void expectAdded();
    // Hands the plants added meanwhile to the planting mode, each once.
    Q_INVOKABLE void reportTo(hortana::presentation::PlantingModeState *planting) const;

signals:
    void resultsChanged();
    void addedChanged();

private:
    friend QCoro::Task<void> runSearch(QPointer<SearchPlantPopupState> self, int generation, QString query);
    void onGardenState();

    Backend m_backend;
    QList<domain::Plant> m_plants;
    bool m_loading = true;
    bool m_failed = false;
    int m_generation = 0;
    QList<domain::GardenPlant> m_added;
    int m_sent = 0;
    int m_failedAdds = 0;
};

} // namespace hortana::presentation
