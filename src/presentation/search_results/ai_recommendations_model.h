// What the AI recommendations panel shows of the page's AI search: the recommended
// catalogue plants the result list does not show already, and the recommended plants
// the catalogue lacks.
#pragma once

#include "application/ai_search/ai_search_cubit.h"
#include "application/search/observer_bloc.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace hortana::presentation {

class AiRecommendationsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *aiSearch READ aiSearch WRITE setAiSearch NOTIFY aiSearchChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString interpretation READ interpretation NOTIFY changed)
    // The card values of the catalogue plants to show.
    Q_PROPERTY(QVariantList plants READ plants NOTIFY changed)
    // The recommendations without a catalogue plant, each {latin, common, reason,
    // climateKeys, growthFormKey, edible, poisonous}.
    Q_PROPERTY(QVariantList missing READ missing NOTIFY changed)

public:
    struct Sources
    {
        // The current filtered result list.
        const application::Cubit<application::ObserverState> *observer = nullptr;
        std::shared_ptr<void> keepAlive;
    };

    explicit AiRecommendationsModel(QObject *parent = nullptr);
    ~AiRecommendationsModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QObject *aiSearch() const { return m_aiSearch; }
    void setAiSearch(QObject *cubit);
    [[nodiscard]] bool shown() const { return !m_plants.isEmpty() || !m_missing.isEmpty(); }
    [[nodiscard]] QString interpretation() const { return m_interpretation; }
    [[nodiscard]] QVariantList plants() const;
    [[nodiscard]] QVariantList missing() const;

    // The growth form's label key; empty for none or an unknown one.
    [[nodiscard]] static QString growthFormKey(const QString &growthForm);

    // Opens the details of plants[index] among the shown plants.
    Q_INVOKABLE bool openPlant(int index) const;
    // The wizard made `plant` (its map form) for the recommendation named `latinName`.
    Q_INVOKABLE void markAdded(const QString &latinName, const QVariant &plant);

signals:
    void aiSearchChanged();
    void changed();

private:
    void rebuild();
    [[nodiscard]] application::AiSearchCubit *cubit() const;

    Sources m_sources;
    QPointer<QObject> m_aiSearch;
    QMetaObject::Connection m_aiConnection;
    QString m_interpretation;
    QList<domain::Plant> m_plants;
    QList<domain::AiPlantRecommendation> m_missing;
};

} // namespace hortana::presentation
