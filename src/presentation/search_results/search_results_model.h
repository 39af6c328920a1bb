// One result pane's plants as a list model: the catalogue matches, the matching
// favourites or the matching plants in the user's gardens, in the order the result
// options sort them.
#pragma once

#include "application/favorites/favorites_bloc.h"
#include "application/search/observer_bloc.h"
#include "application/search/result_cubit.h"
#include "presentation/core/app_state_access.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class SearchResultsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "plants", "favorites" or "gardens".
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY countChanged)

public:
    enum Role { PlantIdRole = Qt::UserRole + 1, NameRole, LatinNameRole, ImageUrlRole, HeightRole, GardenRole };

    struct Sources
    {
        const application::Cubit<application::ObserverState> *observer = nullptr;
        const application::Cubit<application::FavoritesState> *favorites = nullptr;
        GardenBlocAccess gardens;
        const application::Cubit<application::ResultState> *options = nullptr;
    };

    explicit SearchResultsModel(QObject *parent = nullptr);
    ~SearchResultsModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] bool loading() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void countChanged();

private:
    struct Row
    {
        domain::Plant plant;
        QString garden;
    };
    void rebuild();

    Sources m_sources;
    std::shared_ptr<void> m_keepAlive;
    QString m_source = u"plants"_qs;
    QList<Row> m_rows;
};

} // namespace hortana::presentation
