// One tycoon page's game: its game cubit (closed with the page), the biome textures once
// they are painted, and the state as the page's controls show it. The page reacts to a
// new phase or a newly placed house through `pickerDue` and `centreDue`.
#pragma once

#include "application/tycoon/tycoon_game_cubit.h"
#include "services/tycoon/biome_textures.h"

#include <QFutureWatcher>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace hortana::presentation {

class TycoonSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "pickingClimate", "placingHouse", "choosingPlants", "placingPlants" or "harvesting".
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(QString climateZone READ climateZone NOTIFY stateChanged)
    // The four zones by their plain names, in the order the climate bar offers them.
    Q_PROPERTY(QStringList climateZones READ climateZones CONSTANT)
    Q_PROPERTY(int mapSeed READ mapSeed NOTIFY stateChanged)
    Q_PROPERTY(bool hasTerrain READ hasTerrain NOTIFY stateChanged)
    Q_PROPERTY(bool hasHouse READ hasHouse NOTIFY stateChanged)
    Q_PROPERTY(QPoint house READ house NOTIFY stateChanged)
    Q_PROPERTY(bool hasHover READ hasHover NOTIFY stateChanged)
    Q_PROPERTY(QPoint hover READ hover NOTIFY stateChanged)
    // The refused action's translation key; empty when none.
    Q_PROPERTY(QString lastError READ lastError NOTIFY stateChanged)
    // The phase's hint key; empty in the phases without one.
    Q_PROPERTY(QString hint READ hint NOTIFY stateChanged)
    Q_PROPERTY(bool showHillShading READ showHillShading NOTIFY stateChanged)
    Q_PROPERTY(bool showContours READ showContours NOTIFY stateChanged)
    // The round's pool in its order: {id, name, imageUrl, growtype, width, picked}.
    Q_PROPERTY(QVariantList pool READ pool NOTIFY poolChanged)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY poolChanged)
    Q_PROPERTY(int maxPicks READ maxPicks CONSTANT)
    // One slot a pick: {index, empty, id, name, imageUrl, placed, selected}.
    Q_PROPERTY(QVariantList picks READ picks NOTIFY picksChanged)
    Q_PROPERTY(int placingIndex READ placingIndex NOTIFY stateChanged)
    Q_PROPERTY(bool texturesReady READ texturesReady NOTIFY texturesChanged)

public:
    struct Backend
    {
        std::shared_ptr<domain::TycoonPlantPoolRepository> pool;
        // A fixed shuffle of each round's pool for a scene; none: unseeded.
        std::optional<unsigned> seed;
    };
    // A scene's sources; none: the app's.
    static void install(std::optional<Backend> backend);

    explicit TycoonSession(QObject *parent = nullptr);
    ~TycoonSession() override;

    [[nodiscard]] const application::TycoonGameState &state() const { return m_cubit->state(); }
    [[nodiscard]] application::TycoonGameCubit &cubit() { return *m_cubit; }
    [[nodiscard]] const services::BiomeTextures::TextureMap &textures() const { return m_textures; }

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString climateZone() const;
    [[nodiscard]] static QStringList climateZones();
    [[nodiscard]] int mapSeed() const { return state().mapSeed; }
    [[nodiscard]] bool hasTerrain() const { return state().terrain.has_value(); }
    [[nodiscard]] bool hasHouse() const;
    [[nodiscard]] QPoint house() const;
    [[nodiscard]] bool hasHover() const { return state().hoverTile.has_value(); }
    [[nodiscard]] QPoint hover() const;
    [[nodiscard]] QString lastError() const { return state().lastError.value_or(QString()); }
    [[nodiscard]] QString hint() const;
    [[nodiscard]] bool showHillShading() const { return state().showHillShading; }
    [[nodiscard]] bool showContours() const { return state().showContours; }
    [[nodiscard]] QVariantList pool() const { return m_pool; }
    [[nodiscard]] int pickedCount() const;
    [[nodiscard]] static int maxPicks() { return application::TycoonGameCubit::kMaxPicks; }
    [[nodiscard]] QVariantList picks() const { return m_picks; }
    [[nodiscard]] int placingIndex() const { return state().placingPlantIdx.value_or(-1); }
    [[nodiscard]] bool texturesReady() const { return !m_textures.isEmpty(); }

    Q_INVOKABLE void selectClimate(const QString &zone);
    Q_INVOKABLE void regenerateMap();
    Q_INVOKABLE void toggleHillShading();
    Q_INVOKABLE void toggleContours();
    Q_INVOKABLE void startPlacingHouse();
    // The phase button: the house or the plant to place at the hover tile.
    Q_INVOKABLE void confirmHover();
    Q_INVOKABLE void togglePlantChoice(qint64 plantId);
    Q_INVOKABLE void confirmPlantChoices();
    Q_INVOKABLE void selectPlantToPlace(int index);

signals:
    void stateChanged();
    void poolChanged();
    void picksChanged();
    void texturesChanged();
    // The phase became choosingPlants: the plant picker is to open.
    void pickerDue();
    // The view is to show tile (x, y) in its middle at `scale`, after the current frame.
    void centreDue(int x, int y, double scale);

private:
    void onState();
    void rebuildPicks();
    void rebuildPool();

    std::unique_ptr<application::TycoonGameCubit> m_cubit;
    services::BiomeTextures::TextureMap m_textures;
    QFutureWatcher<services::BiomeTextures::TextureMap> m_texturesWatcher;
    std::optional<domain::tycoon::TycoonPhase> m_lastPhase;
    std::optional<int> m_lastHouseX;
    QList<domain::Plant> m_shownPool;
    QList<qint64> m_shownChosen;
    QVariantList m_pool;
    QVariantList m_picks;
};

} // namespace hortana::presentation
