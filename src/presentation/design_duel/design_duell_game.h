// One design duel page's game: the pool of open catalogue plants of layers A to D taken
// from the plant list, the game's cubit once there are at least ten, its state as QML
// shows it (cells, hand, offer, relation arrows, running figures, result), the timing
// between the phases of a round, the round banner to show and whether the first-use tour
// covers the game. Every delayed step runs only while this page's game still exists.
#pragma once

#include "application/design_duel/design_duell_cubit.h"
#include "infrastructure/repositories/design_duel/design_duell_highscore_repo.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

class DesignDuellGame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(int round READ round NOTIFY stateChanged)
    Q_PROPERTY(int runningTotal READ runningTotal NOTIFY stateChanged)
    // Per cell: {index, row, column, hasPlant, plant, name, total (or null), greyed, breakdown
    // (or null), floating [{id, delta, byShadow, byRoot}]}.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY stateChanged)
    // Plant maps.
    Q_PROPERTY(QVariantList hand READ hand NOTIFY stateChanged)
    Q_PROPERTY(QVariantList options READ options NOTIFY stateChanged)
    // {from, to, kind ("shadow", "root", "nitrogen"), negative, offset}, in drawing order.
    Q_PROPERTY(QVariantList relations READ relations NOTIFY stateChanged)
    // The stats bar's seven figures: colours, months and the five averages.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY stateChanged)
    // The finished game's figures for the end page; empty before.
    Q_PROPERTY(QVariantMap result READ result NOTIFY stateChanged)
    // {key, args, identity} of the round banner to show; empty when none.
    Q_PROPERTY(QVariantMap banner READ banner NOTIFY bannerChanged)
    Q_PROPERTY(bool showTour READ showTour NOTIFY showTourChanged)

public:
    static constexpr int minimumPool = 10;
    static constexpr int introMs = 2200;
    static constexpr int placedMs = 3000;
    static constexpr int endPageMs = 1800;
    static constexpr auto tourSeenKey = "dd_tour_seen_v1";

    struct Backend
    {
        std::function<QList<domain::Plant>()> plants;
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onPlantsChanged;
        std::shared_ptr<app::Scheduler> scheduler;
        // The preferences store of the tour's flag and the local highscores.
        infrastructure::DesignDuellHighscoreRepo::StoreOpener store;
        // The cloud's highscore for "design_duell_cards"; its failures are its own.
        std::function<QCoro::Task<>(qint64 score)> submitScore;
        // Fixed shuffles for a scene; none: an unseeded generator per game.
        std::optional<unsigned> seed;
    };
    // A scene's sources; none: the app's.
    static void install(std::optional<Backend> backend);

    // The plants a game may deal: open to everyone, of layer A, B, C or D.
    [[nodiscard]] static QList<domain::Plant> poolOf(const QList<domain::Plant> &plants);

    explicit DesignDuellGame(QObject *parent = nullptr);
    ~DesignDuellGame() override;

    [[nodiscard]] bool ready() const { return m_cubit != nullptr; }
    [[nodiscard]] QString phase() const;
    [[nodiscard]] int round() const;
    [[nodiscard]] int runningTotal() const;
    [[nodiscard]] QVariantList cells() const { return m_cells; }
    [[nodiscard]] QVariantList hand() const { return m_hand; }
    [[nodiscard]] QVariantList options() const { return m_options; }
    [[nodiscard]] QVariantList relations() const { return m_relations; }
    [[nodiscard]] QVariantList stats() const { return m_stats; }
    [[nodiscard]] QVariantMap result() const { return m_result; }
    [[nodiscard]] QVariantMap banner() const { return m_banner; }
    [[nodiscard]] bool showTour() const { return m_showTour; }
    [[nodiscard]] application::DesignDuellCubit *cubit() const { return m_cubit.get(); }

    // The view's first frame is drawn: shows the tour when it is due, else starts the game.
    Q_INVOKABLE void begin();
    // The tour was finished or skipped: stores that it was seen and hides it; a game not yet
    // started starts.
    Q_INVOKABLE void finishTour();
    // Shows the tour again, from the rules dialog.
    Q_INVOKABLE void restartTour();
    Q_INVOKABLE void pickOption(int optionIndex);
    Q_INVOKABLE void placeCard(int cellIndex, int handIndex);
    Q_INVOKABLE void clearFloatingScore(int id);
    // Ends the banner `identity` once it has been shown; a newer one stays.
    Q_INVOKABLE void clearBanner(const QString &identity);
    // When the floating score `id` began, on the animation clock: its first showing, kept
    // when its cell is built again, so that each one plays once.
    Q_INVOKABLE double floatingStart(int id);
    Q_INVOKABLE void playAgain();

    // Sends a score to the cloud's highscores; none without a cloud.
    [[nodiscard]] static std::function<QCoro::Task<>(qint64 score)> scoreSubmitter();

signals:
    void readyChanged();
    void stateChanged();
    void bannerChanged();
    void showTourChanged();
    // The finished game's end page is due.
    void endPageDue();

private:
    void readPlants();
    // Whether the first-use tour is still due: its flag is not yet stored.
    [[nodiscard]] bool tourDue() const;
    void onState();
    void onPhase();
    void setBanner(const QString &key, const QVariantList &args = {});
    void after(int ms, std::function<void()> action);
    [[nodiscard]] QVariantMap plantMap(const domain::Plant &plant);
    void rebuild();

    std::shared_ptr<const Backend> m_backend;
    std::unique_ptr<application::DesignDuellCubit> m_cubit;
    QList<int> m_tickets;
    QHash<qint64, QVariantMap> m_plantMaps;
    QHash<int, double> m_floatingStarts;
    std::optional<std::pair<application::DesignDuellPhase, int>> m_lastPhase;
    QVariantList m_cells;
    QVariantList m_hand;
    QVariantList m_options;
    QVariantList m_relations;
    QVariantList m_stats;
    QVariantMap m_result;
    QVariantMap m_banner;
    bool m_showTour = false;
    bool m_begun = false;
};

} // namespace hortana::presentation
