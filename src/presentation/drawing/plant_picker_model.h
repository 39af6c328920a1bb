// The catalogue picker of a new plant for a drawn layer: the plants and beds of the
// catalogue by common name, filtered by the typed text against the common or Latin name.
#pragma once

#include "domain/plant/plant.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QSortFilterProxyModel>

#include <optional>

namespace hortana::presentation {

// Plants, beds and bed plants: the growtype codes "P", "PA" and "PP", compared exactly.
[[nodiscard]] bool isPlantOrBed(const domain::Plant &plant);

// The picker's rows: the kept plants with their lower-cased names, read once per list.
class PlantPickerSource final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { CommonNameRole = Qt::UserRole + 1, LatinNameRole, SourceIndexRole };

    using QAbstractListModel::QAbstractListModel;

    // Keeps the plant-or-bed plants, sorted by lower-cased common name.
    void setPlants(const QList<domain::Plant> &plants);
    [[nodiscard]] const QList<domain::Plant> &plants() const { return m_plants; }
    [[nodiscard]] bool matches(int row, const QString &query) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<domain::Plant> m_plants;
    QStringList m_commonLower;
    QStringList m_latinLower;
};

class PlantPickerModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the draw dialog")
    // The field's text as typed; the filter uses it trimmed and lower-cased.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit PlantPickerModel(QObject *parent = nullptr);

    void setPlants(const QList<domain::Plant> &plants);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] int count() const { return rowCount(); }
    // The plant of a shown row, none outside the rows.
    [[nodiscard]] std::optional<domain::Plant> plantAtRow(int row) const;
    [[nodiscard]] std::optional<domain::Plant> plantAtSource(int sourceIndex) const;
    Q_INVOKABLE int sourceIndexOf(int row) const;

signals:
    void textChanged();
    void countChanged();

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    PlantPickerSource m_source;
    QString m_text;
    QString m_query;
};

} // namespace hortana::presentation
