// The swipe page's state: the plants shown as cards (recommended for the page's garden,
// or every browsable plant), the top card's index, the advertising cards, the discovery
// report of a card that stays on top, the details panel's height, and what a swipe does.
#pragma once

#include "domain/garden/garden.h"
#include "domain/plant/plant.h"
#include "presentation/discover/discover_backend.h"
#include "presentation/discover/plant_add_helper.h"
#include "presentation/discover/swipe_stack_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QVariantMap>

namespace hortana::presentation {

class PlantSwipePageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden map; none gives browse mode.
    Q_PROPERTY(QVariantMap garden READ gardenMap WRITE setGardenMap NOTIFY gardenChanged)
    Q_PROPERTY(bool browseMode READ browseMode NOTIFY gardenChanged)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY gardenChanged)
    // The add settings in garden mode, null in browse mode.
    Q_PROPERTY(hortana::presentation::PlantAddHelper *addHelper READ addHelper NOTIFY gardenChanged)
    Q_PROPERTY(hortana::presentation::SwipeStackController *stack READ stack CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY plantsChanged)
    // The load ended without a plant (failed, empty or timed out).
    Q_PROPERTY(bool noPlants READ noPlants NOTIFY plantsChanged)
    Q_PROPERTY(int count READ count NOTIFY plantsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    // The top plant's map form and its Latin name.
    Q_PROPERTY(QVariantMap topPlant READ topPlant NOTIFY currentChanged)
    Q_PROPERTY(QString topLatinName READ topLatinName NOTIFY currentChanged)
    // Closed advertising cards change it.
    Q_PROPERTY(int adRevision READ adRevision NOTIFY adsChanged)
    // The details panel's share of the screen height (0.23 to 0.85) and its animation time.
    Q_PROPERTY(double panelFraction READ panelFraction NOTIFY panelChanged)
    Q_PROPERTY(int panelDuration READ panelDuration NOTIFY panelChanged)
    // The signed-in user may upload catalogue photos.
    Q_PROPERTY(bool admin READ admin CONSTANT)

public:
    static constexpr double collapsedPanel = 0.23;
    static constexpr double expandedPanel = 0.85;
    static constexpr int discoveryDelayMs = 3000;
    static constexpr int loadTimeoutMs = 15000;

    explicit PlantSwipePageModel(QObject *parent = nullptr);
    ~PlantSwipePageModel() override;

    [[nodiscard]] QVariantMap gardenMap() const { return m_gardenMap; }
    void setGardenMap(const QVariantMap &garden);
    [[nodiscard]] bool browseMode() const { return !m_gardenId; }
    [[nodiscard]] QString titleKey() const { return browseMode() ? u"tDISCOVER_PLANTS"_qs : u"tSWIPE_PLANTS"_qs; }
    [[nodiscard]] PlantAddHelper *addHelper() const { return browseMode() ? nullptr : m_addHelper; }
    [[nodiscard]] SwipeStackController *stack() const { return m_stack; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool noPlants() const { return m_loaded && m_plants.isEmpty(); }
    [[nodiscard]] int count() const { return int(m_plants.size()); }
    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] QVariantMap topPlant() const { return plantAt(m_currentIndex); }
    [[nodiscard]] QString topLatinName() const;
    [[nodiscard]] int adRevision() const { return int(m_dismissedAds.size()); }
    [[nodiscard]] double panelFraction() const { return m_panelFraction; }
    [[nodiscard]] int panelDuration() const { return m_panelDuration; }
    [[nodiscard]] const QList<domain::Plant> &plants() const { return m_plants; }
    [[nodiscard]] bool admin() const { return m_backend.isAdmin && m_backend.isAdmin(); }

    // Asks for the plants once.
    Q_INVOKABLE void start();
    // Card i's plant map; empty beyond the list.
    Q_INVOKABLE QVariantMap plantAt(int index) const;
    // Every ninth card from the fifth carries an advertising card until it is closed.
    Q_INVOKABLE bool hasAd(int index) const;
    Q_INVOKABLE void dismissAd(int index);
    // The buttons: the top card flies out as a gesture would.
    Q_INVOKABLE void swipeTop(const QString &direction);
    // Takes back the latest swipe when the stack can; nothing on the first card.
    Q_INVOKABLE bool rewind();
    Q_INVOKABLE void toggleDetails();
    // A vertical drag of `delta` pixels on a screen `height` high; up (negative) grows it.
    Q_INVOKABLE void dragPanel(double delta, double height);
    Q_INVOKABLE void endPanelDrag();
    // The plant card's width on a `width` × `height` screen with a card area `area` high.
    Q_INVOKABLE static double cardWidth(double width, double height, double area);

signals:
    void gardenChanged();
    void plantsChanged();
    void currentChanged();
    void adsChanged();
    void panelChanged();
    // The last plant is on top: the page closes itself.
    void closeRequested();
    // A like with the add dialog on: open the add-plant modal with these options.
    void addDialogRequested(const QVariantMap &options);

private:
    void onSwiped(int index, const QString &direction);
    void like(const domain::Plant &plant);
    void onRecommendations();
    void finishLoading(QList<domain::Plant> plants);
    void startDiscoveryTimer();
    void cancelTimer(int &ticket);
    void setPanel(double fraction, int duration);
    [[nodiscard]] std::optional<domain::Garden> garden() const;

    DiscoverBackend m_backend;
    SwipeStackController *m_stack;
    PlantAddHelper *m_addHelper;
    QVariantMap m_gardenMap;
    std::optional<qint64> m_gardenId;
    QList<domain::Plant> m_plants;
    bool m_started = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_sawLoading = false;
    QMetaObject::Connection m_recommendationsConnection;
    int m_currentIndex = 0;
    QSet<int> m_dismissedAds;
    double m_panelFraction = collapsedPanel;
    int m_panelDuration = 300;
    int m_discoveryTicket = 0;
    int m_loadTicket = 0;
};

} // namespace hortana::presentation
