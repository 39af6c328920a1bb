// The gardens overview: which garden states rebuild it, the gardens it lists with the
// figures of their list items and cards, its footer, and the one report of a failure
// until the next garden list arrives.
#pragma once

#include "application/garden/garden_state.h"
#include "domain/garden/garden.h"
#include "presentation/core/app_state_access.h"
#include "presentation/statistics/garden_handle.h"
#include "services/statistics/garden_list_figures.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

// True when the overview rebuilds for `current` after `previous`: only the shown fields
// of the listed gardens, the selected garden and the expansion count; a re-emitted list
// with the same search-result map object does not.
[[nodiscard]] bool overviewBuildWhen(const application::GardenState &previous,
                                     const application::GardenState &current);

// The message key of a garden failure: no internet, unexpected, else generic.
[[nodiscard]] QString gardenFailureTextKey(const application::GardenFailure &failure);

class GardensOverviewState : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "loading" (a garden is being created or the list comes), "empty" or "list".
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY viewChanged)
    Q_PROPERTY(int rebuilds READ rebuilds NOTIFY viewChanged)
    Q_PROPERTY(bool errorShown READ errorShown NOTIFY errorShownChanged)
    // The signed-in user's record was there when the page was built.
    Q_PROPERTY(bool userReady READ userReady NOTIFY viewChanged)
    Q_PROPERTY(bool futureMode READ futureMode WRITE setFutureMode NOTIFY futureChanged)
    Q_PROPERTY(int yearsAhead READ yearsAhead WRITE setYearsAhead NOTIFY futureChanged)

public:
    enum Role {
        GardenIdRole = Qt::UserRole + 1,
        NameRole,
        TypeNameRole,
        // The Material icon of the garden's type (open without one).
        TypeIconRole,
        IsMainRole,
        ExpandedRole,
        CountTextRole,
        AliveAreaRole,
        ReferenceAreaRole,
        CaloriesRole,
        CarbohydratesRole,
        FatRole,
        ProteinRole,
        PlantRecordsRole,
        SpeciesCountRole,
        LayerCountRole,
        AwardCountRole,
        ViewsCountRole,
        LikesCountRole,
        ZoneColorRole,
        CountryCodeRole,
        PostalCodeRole,
        CoverPathRole,
        // The garden as shown (simulated in future mode) and as it is.
        ShownGardenRole,
        GardenRole,
        // The shown garden's living plants.
        AlivePlantsRole,
        RouteMapRole,
    };
    Q_ENUM(Role)

    struct Backend
    {
        GardenBlocAccess garden;
        // The name of the route on top of the router's stack.
        std::function<QString()> topRouteName;
        // An orange floating message with "tRETRY"; `retry` runs on its action.
        std::function<void(const QString &textKey, std::function<void()> retry)> showFailure;
        std::function<bool()> userReady;
        std::function<std::optional<QString>()> mainGardenId;
        // The stored cover choice of a garden ("garden_cover_<id>").
        std::function<std::optional<QString>(qint64 gardenId)> coverPreference;
        std::function<double(const domain::Garden &garden)> referenceArea;
        std::function<QString(const QString &key)> text;
    };

    explicit GardensOverviewState(QObject *parent = nullptr);
    ~GardensOverviewState() override;

    // A test scene's backend; none: the app's again.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString view() const { return m_view; }
    [[nodiscard]] QString footerText() const;
    [[nodiscard]] int rebuilds() const { return m_rebuilds; }
    [[nodiscard]] bool errorShown() const { return m_errorShown; }
    [[nodiscard]] bool userReady() const { return m_userReady; }
    [[nodiscard]] bool futureMode() const { return m_futureMode; }
    void setFutureMode(bool on);
    [[nodiscard]] int yearsAhead() const { return m_yearsAhead; }
    void setYearsAhead(int years);

    // Reads the bloc's state and follows it; the page calls it once it is up.
    Q_INVOKABLE void start();
    Q_INVOKABLE void toggleExpansion(qint64 gardenId);
    // Watches the user's own gardens again (the failure message's action).
    Q_INVOKABLE void retry();

signals:
    void viewChanged();
    void errorShownChanged();
    void futureChanged();

private:
    struct Row
    {
        domain::Garden garden;
        domain::Garden shown;
        services::GardenListFigures figures;
        bool expanded = false;
    };

    void onState();
    void listen(const application::GardenState &state);
    void rebuild(const application::GardenState &state);
    void refreshRows();
    [[nodiscard]] Row rowOf(const domain::Garden &garden, const QSet<qint64> &expanded) const;
    void setErrorShown(bool shown);

    Backend m_backend;
    bool m_started = false;
    application::GardenState m_last;
    application::GardenState m_shownState;
    QString m_view = QStringLiteral("empty");
    QList<Row> m_rows;
    QList<GardenHandle *> m_shownHandles;
    QList<GardenHandle *> m_handles;
    QList<GardenPlantSet *> m_alivePlants;
    services::GardenOverviewTotals m_totals;
    std::optional<QString> m_mainId;
    int m_rebuilds = 0;
    bool m_errorShown = false;
    bool m_userReady = false;
    bool m_futureMode = false;
    int m_yearsAhead = 10;
    QMetaObject::Connection m_connection;
};

} // namespace hortana::presentation
