// The home page's view of the app state: what the garden content shows and when it is
// rebuilt, the active gardens, the main garden and the quick actions' garden, the
// signed-in user as the app bar shows it, the plant of the day, and the season lists.
#pragma once

#include "application/auth/auth_bloc.h"
#include "application/core/state_holder.h"
#include "application/day_plant/day_plant_cubit.h"
#include "application/garden/garden_state.h"
#include "application/user/user_cubit.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class HomeViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "body", "failure" or "fallback".
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY contentChanged)
    // The active gardens as the body shows them: id, name, phase, phaseColor, plantCount.
    Q_PROPERTY(QVariantList gardens READ gardens NOTIFY contentChanged)
    Q_PROPERTY(int gardenCount READ gardenCount NOTIFY contentChanged)
    // Bumped on each rebuild of the garden content.
    Q_PROPERTY(int revision READ revision NOTIFY contentChanged)
    // The active garden whose id is the stored main garden id, else the first; empty without one.
    Q_PROPERTY(QVariantMap mainGarden READ mainGarden NOTIFY contentChanged)
    // The garden the quick actions file under ({id, name}); empty hides them.
    Q_PROPERTY(QVariantMap actionGarden READ actionGarden NOTIFY actionGardenChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY userChanged)
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(QString userRole READ userRole NOTIFY userChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY userChanged)
    Q_PROPERTY(QColor rankColor READ rankColor NOTIFY userChanged)
    Q_PROPERTY(bool rankGlow READ rankGlow NOTIFY userChanged)
    Q_PROPERTY(int balance READ balance NOTIFY userChanged)
    // The plant of the day as the plant card shows it; empty while there is none.
    Q_PROPERTY(QVariantMap dayPlant READ dayPlant NOTIFY dayPlantChanged)

public:
    // Where the page's state comes from; the app's state holders by default.
    struct Sources
    {
        const application::Cubit<application::GardenState> *gardens = nullptr;
        const application::Cubit<application::UserState> *users = nullptr;
        const application::Cubit<application::DayPlantState> *dayPlant = nullptr;
        const application::Cubit<application::AuthBlocState> *auth = nullptr;
        std::function<std::optional<QString>()> mainGardenId;
        std::function<bool()> preferLatinName;
        std::function<QDateTime()> now;
        std::function<void(const domain::Plant &)> selectPlant;
        // Ends the session; the auth state then says unauthenticated.
        std::function<void()> signOut;
    };

    explicit HomeViewModel(QObject *parent = nullptr);
    ~HomeViewModel() override;

    static void install(std::optional<Sources> sources);

    // Whether the garden content is rebuilt when the garden state goes from `previous` to `next`.
    [[nodiscard]] static bool homeBuildWhen(const application::GardenState &previous,
                                            const application::GardenState &next);
    // The garden among `gardens` the stored id names, else the first; none for an empty list.
    [[nodiscard]] static std::optional<domain::Garden> resolveGarden(const QList<domain::Garden> &gardens,
                                                                     const std::optional<QString> &storedId);

    [[nodiscard]] QString content() const { return m_content; }
    [[nodiscard]] QString failureText() const { return m_failureText; }
    [[nodiscard]] QVariantList gardens() const;
    [[nodiscard]] int gardenCount() const { return int(m_gardens.size()); }
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QVariantMap mainGarden() const;
    [[nodiscard]] QVariantMap actionGarden() const;
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] QString userId() const;
    [[nodiscard]] QString userRole() const;
    [[nodiscard]] QString avatarUrl() const;
    [[nodiscard]] QColor rankColor() const;
    [[nodiscard]] bool rankGlow() const;
    [[nodiscard]] int balance() const;
    [[nodiscard]] QVariantMap dayPlant() const;

    // The quick overview of one garden at `offset` phases back from today: {phase, phaseKey,
    // phaseColor, strips: [{kind, cards: [...]}]}.
    Q_INVOKABLE QVariantMap quickOverview(qint64 gardenId, int offset) const;
    // The four season tiles over the active gardens: [{titleKey, kind, count, gardenCount,
    // groups: [{gardenName, color, cards: [...]}]}].
    Q_INVOKABLE QVariantList seasonTiles() const;
    // Makes the plant of the day the selected plant and opens its details.
    Q_INVOKABLE void openDayPlant();
    // The colour of a garden's season phase today (the theme's default when unknown).
    Q_INVOKABLE QColor gardenPhaseColor(qint64 gardenId) const;
    // Signs the user out; signedOut() follows once the session has ended.
    Q_INVOKABLE void signOut();

    // A catalogue plant as the home cards show it.
    [[nodiscard]] static QVariantMap plantCardValues(const domain::Plant &plant, bool preferLatin);

signals:
    void contentChanged();
    void actionGardenChanged();
    void userChanged();
    void dayPlantChanged();
    // Signed out: the page hands the whole stack to sign-in.
    void signedOut();

private:
    void gardenStateChanged();
    void rebuild(const application::GardenState &state);
    void authStateChanged();
    [[nodiscard]] std::optional<domain::CustomUser> user() const;
    [[nodiscard]] QDateTime now() const;
    void updateActionGarden();
    [[nodiscard]] QVariantMap actionGardenNow() const;
    [[nodiscard]] QVariantMap cardOf(const domain::GardenPlant &plant) const;

    Sources m_sources;
    std::optional<application::GardenState> m_previous;
    QString m_content = QStringLiteral("loading");
    QString m_failureText;
    QList<domain::Garden> m_gardens;
    QVariantMap m_actionGarden;
    int m_revision = 0;
};

} // namespace hortana::presentation
