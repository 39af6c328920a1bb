// The catalogue picker's rows and filter.
#include "presentation/drawing/plant_picker_model.h"

#include <algorithm>
#include <numeric>

namespace hortana::presentation {

// Holds the rows of a plant picker in two layers: a flat source model keeps the accepted plants,
// sorted, with their lower-cased names in parallel lists, and a proxy above it hides the rows that
// don't match the query. Setting the plants resets the source, after which the proxy applies its
// current query again. Typed text is normalised before it reaches the filter. Row numbers of the
// two models differ once rows are hidden, so a shown row is translated before its plant is read.
bool isPlantOrBed(const domain::Plant &plant)
{
    const QString &code = plant.growtype();
    return code == u"P" || code == u"PA" || code == u"PP";
}

void PlantPickerSource::setPlants(const QList<domain::Plant> &plants)
{
    QList<domain::Plant> kept;
    QStringList common;
    for (const domain::Plant &plant : plants) {
        if (isPlantOrBed(plant)) {
            kept.append(plant);
            common.append(plant.name_common().toLower());
        }
    }
    // Indexes are sorted instead of plants, so that one order arranges the plants and both name
    // lists alike: "rose", "Basil", "mint" give the order 1, 2, 0.
    QList<qsizetype> order(kept.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&common](qsizetype a, qsizetype b) { return common[a] < common[b]; });
    beginResetModel();
    m_plants.clear();
    m_commonLower.clear();
    m_latinLower.clear();
    for (const qsizetype i : order) {
        m_plants.append(kept.at(i));
        m_commonLower.append(common.at(i));
        m_latinLower.append(kept.at(i).name_latin().toLower());
    }
    endResetModel();
}

// The query must already be lower-cased, since the stored names are and contains() compares
// case-sensitively. An empty query accepts the row.
bool PlantPickerSource::matches(int row, const QString &query) const
{
    return query.isEmpty() || m_commonLower.at(row).contains(query) || m_latinLower.at(row).contains(query);
}

int PlantPickerSource::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_plants.size());
}

QVariant PlantPickerSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_plants.size())
        return {};
    const domain::Plant &plant = m_plants.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case CommonNameRole: return plant.name_common();
    case LatinNameRole: return plant.name_latin();
    case SourceIndexRole: return index.row();
    default: return {};
    }
}

QHash<int, QByteArray> PlantPickerSource::roleNames() const
{
    return {{CommonNameRole, "commonName"}, {LatinNameRole, "latinName"}, {SourceIndexRole, "sourceIndex"}};
}

PlantPickerModel::PlantPickerModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSourceModel(&m_source);
    connect(this, &QAbstractItemModel::rowsInserted, this, &PlantPickerModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &PlantPickerModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &PlantPickerModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &PlantPickerModel::countChanged);
}

void PlantPickerModel::setPlants(const QList<domain::Plant> &plants)
{
    m_source.setPlants(plants);
}

void PlantPickerModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    const QString query = text.trimmed().toLower();
    // Text that differs only in case or outer spaces, such as "Rose " after "rose", updates the
    // field but leaves the rows alone.
    if (query == m_query)
        return;
    m_query = query;
    invalidateRowsFilter();
}

std::optional<domain::Plant> PlantPickerModel::plantAtRow(int row) const
{
    return plantAtSource(sourceIndexOf(row));
}

std::optional<domain::Plant> PlantPickerModel::plantAtSource(int sourceIndex) const
{
    if (sourceIndex < 0 || sourceIndex >= m_source.plants().size())
        return std::nullopt;
    return m_source.plants().at(sourceIndex);
}

int PlantPickerModel::sourceIndexOf(int row) const
{
    // A row outside the shown ones gives -1, which plantAtSource turns into no plant. If only
    // source row 7 passes the filter, row 0 gives 7.
    if (row < 0 || row >= rowCount())
        return -1;
    return mapToSource(index(row, 0)).row();
}

bool PlantPickerModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return m_source.matches(sourceRow, m_query);
}

} // namespace hortana::presentation
