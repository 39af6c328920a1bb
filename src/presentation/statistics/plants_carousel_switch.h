// The state of the dashboard's plant carousels: recommended or in-garden plants in one
// auto-scrolling row per growth type, sorted by a plant value, with a remembered autoplay.
#pragma once

#include "domain/plant/plant.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/statistics/garden_handle.h"
#include "services/statistics/plant_sort_category.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>

namespace hortana::presentation {

// 250 for each distinct growth-type text (letter case kept), at least 200.
[[nodiscard]] int carouselContentHeight(const QList<domain::Plant> &plants);

class PlantsCarouselSwitch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    // "recommended" or "ingarden".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(int sortCategory READ sortCategory WRITE setSortCategory NOTIFY sortChanged)
    Q_PROPERTY(bool ascending READ ascending NOTIFY sortChanged)
    Q_PROPERTY(bool autoplay READ autoplay NOTIFY autoplayChanged)
    Q_PROPERTY(bool recommendationsRequested READ recommendationsRequested NOTIFY recommendationsRequestedChanged)
    // The recommendations' state: "INITIAL", "LOADING", "SUCCESS", "SUCCESS_FILTERED" or "FAILURE".
    Q_PROPERTY(QString recommendedState READ recommendedState NOTIFY contentChanged)
    // The recommended plants' maps once they have loaded.
    Q_PROPERTY(QVariantList recommendedPlants READ recommendedPlants NOTIFY contentChanged)
    Q_PROPERTY(int contentHeight READ contentHeight NOTIFY contentChanged)
    Q_PROPERTY(bool recommendedEmpty READ recommendedEmpty NOTIFY contentChanged)
    // The fourteen categories: {label, image}.
    Q_PROPERTY(QVariantList sortCategories READ sortCategories CONSTANT)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY sortChanged)

public:
    static constexpr auto autoplayKey = "carousel_autoplay";

    struct Hooks
    {
        std::shared_ptr<infrastructure::KeyValueStore> preferences;
        // The app's recommended plants and their state code.
        std::function<QString()> recommendedState;
        std::function<QList<domain::Plant>()> recommendedPlants;
        // Applies the garden to the shared search filter and asks for its recommendations.
        std::function<void(const domain::Garden &)> requestRecommendations;
    };

    explicit PlantsCarouselSwitch(QObject *parent = nullptr);
    ~PlantsCarouselSwitch() override;

    // Replaces the app's preferences and plant list; reads the autoplay flag again.
    void setHooks(Hooks hooks);
    // The recommendations changed.
    void recommendationsChanged() { refreshContent(); }

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] int sortCategory() const { return int(m_category); }
    void setSortCategory(int category);
    [[nodiscard]] bool ascending() const { return m_ascending; }
    [[nodiscard]] bool autoplay() const { return m_autoplay; }
    [[nodiscard]] bool recommendationsRequested() const { return m_requested; }
    [[nodiscard]] QString recommendedState() const;
    [[nodiscard]] QVariantList recommendedPlants() const { return m_recommendedPlants; }
    [[nodiscard]] int contentHeight() const { return m_contentHeight; }
    [[nodiscard]] bool recommendedEmpty() const { return m_recommendedEmpty; }
    [[nodiscard]] static QVariantList sortCategories();
    [[nodiscard]] QString sortLabel() const;

    Q_INVOKABLE void toggleAutoplay();
    Q_INVOKABLE void toggleDirection();
    // Once per switch, after its first frame: the garden's recommendations.
    Q_INVOKABLE void requestRecommendations();

signals:
    void gardenChanged();
    void modeChanged();
    void sortChanged();
    void autoplayChanged();
    void recommendationsRequestedChanged();
    void contentChanged();

private:
    void connectApp();
    void readAutoplay();
    void refreshContent();

    Hooks m_hooks;
    QPointer<GardenHandle> m_garden;
    QMetaObject::Connection m_gardenConnection;
    QList<QMetaObject::Connection> m_appConnections;
    QString m_mode = u"recommended"_qs;
    services::PlantSortCategory m_category = services::PlantSortCategory::overall;
    bool m_ascending = false;
    bool m_autoplay = true;
    bool m_requested = false;
    QVariantList m_recommendedPlants;
    int m_contentHeight = 200;
    bool m_recommendedEmpty = false;
};

} // namespace hortana::presentation
