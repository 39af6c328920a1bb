// The catalogue matches or the matching favourites of one result view, sorted as the
// result options say, with the group header due above each row. Plants become QML maps
// only when a card asks for them, and the sorted list is kept while neither the list
// nor the sort options change, so a change of view or design does not sort again.
// A long list is shown from its first rows while the whole of it is sorted on a worker.
#pragma once

#include "application/favorites/favorites_bloc.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"

#include <QAbstractListModel>
#include <QFutureWatcher>
#include <QQmlEngine>

#include <memory>
#include <optional>
#include <tuple>

namespace hortana::presentation {

class SearchResultsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "plants" or "favorites".
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged)
    // "initial", "loading", "failure", "success" or "filtered".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    // Bumped whenever the rows are replaced; views rebind their cards to it.
    Q_PROPERTY(int revision READ revision NOTIFY rowsChanged)
    // The result options as the views lay them out.
    Q_PROPERTY(QString viewType READ viewType NOTIFY optionsChanged)
    Q_PROPERTY(int columns READ columns NOTIFY optionsChanged)
    Q_PROPERTY(QString grouping READ grouping NOTIFY optionsChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY optionsChanged)

public:
    enum Role { PlantRole = Qt::UserRole + 1, HeaderRole, PlantIdRole };

    struct Sources
    {
        const application::Cubit<application::ObserverState> *observer = nullptr;
        const application::Cubit<application::FavoritesState> *favorites = nullptr;
        const application::Cubit<application::ResultState> *options = nullptr;
    };

    explicit SearchResultsModel(QObject *parent = nullptr);
    ~SearchResultsModel() override;

    // Scenes and benchmarks give their own sources; none: the app's again.
    static void install(std::optional<Sources> sources);

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QString status() const;
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QString viewType() const;
    [[nodiscard]] int columns() const;
    [[nodiscard]] QString grouping() const;
    [[nodiscard]] double aspectRatio() const;

    // The plant of a row as cards read it (an empty map outside the rows).
    Q_INVOKABLE QVariantMap plantAt(int row) const;
    // The plant of a row as the wide home card reads it.
    Q_INVOKABLE QVariantMap cardValuesAt(int row) const;
    // The plant of a row as the one-line rows read it (PlantView's row values), without a map of it.
    Q_INVOKABLE QVariantMap rowValuesAt(int row) const;
    // The catalogue id of a row's plant (undefined outside the rows).
    Q_INVOKABLE QVariant plantIdAt(int row) const;
    // The text of the group header above a row, empty when none is due there.
    Q_INVOKABLE QString headerAt(int row) const;
    // The paged plant details of all rows, at `row`, first making its plant the shown one when
    // `select` is set. The pages read the rows as they are now: a new list does not change them.
    Q_INVOKABLE bool openPaged(int row, bool select = true) const;
    // How many times the rows were sorted: a view change must not sort again.
    [[nodiscard]] int sortCount() const { return m_sortCount; }
    // Whether every row is in place, not only the first ones (tests wait for it).
    [[nodiscard]] bool allRowsSorted() const { return !m_rest.has_value(); }
    // Rows found before the rest of a long list is sorted: more than any window shows.
    static constexpr qsizetype firstRows = 200;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void rowsChanged();
    void statusChanged();
    void optionsChanged();

private:
    using SortKey = std::tuple<int, application::GroupingOption, application::SortingDirection,
                               application::SortingOption, QString>;
    void listChanged();
    void optionsMayHaveChanged();
    void rebuild();
    [[nodiscard]] application::ResultState options() const;
    // The plant of a row that exists; waits for the rest of the list if it lies there.
    [[nodiscard]] const domain::Plant &plantOfRow(qsizetype row) const;
    void takeSortedRest() const;

    Sources m_sources;
    std::shared_ptr<void> m_keepAlive;
    QString m_source = u"plants"_qs;
    // Bumped on every new state of the list the view shows.
    int m_listGeneration = 0;
    std::optional<SortKey> m_sortedFor;
    application::ResultState m_lastOptions;
    application::GroupingOption m_grouping = application::GroupingOption::NONE;
    qsizetype m_rowCount = 0;
    // The whole list while a worker sorts it in place. It is kept here rather than as the
    // future's result: the watcher holds on to its future until the next long list, so a
    // result there would keep the plants alive after their rows had gone, and that next
    // list's change would free them on the UI thread (some 65 ms for 30,000 plants).
    struct SortingRest
    {
        std::shared_ptr<QList<domain::Plant>> plants;
        QFuture<void> sorted;
    };
    // All rows in order, or only the first ones while m_rest sorts the whole list.
    mutable QList<domain::Plant> m_sorted;
    mutable std::optional<SortingRest> m_rest;
    QFutureWatcher<void> m_restWatcher;
    mutable QHash<QString, QString> m_headerTexts;
    mutable QHash<int, QVariantMap> m_variants;
    int m_revision = 0;
    int m_sortCount = 0;
};

// The header text key (or the family as it is) that groups a plant; empty for NONE.
[[nodiscard]] QString resultGroupKey(const domain::Plant &plant, application::GroupingOption grouping);

} // namespace hortana::presentation
