// The corner badge of a plant card for the category the results are sorted by.
#pragma once

#include "services/statistics/plant_sort_category.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

struct SortBadgeContent
{
    QString iconPath;
    QString ratingText;
};

// The growth-rate pictogram shows its value itself, so its badge prints none.
[[nodiscard]] SortBadgeContent buildSortBadge(const domain::Plant &plant, services::PlantSortCategory category);

class SortBadges final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {picture, rating} for a catalogue row and a category's stored name ("max_age");
    // empty texts for an unknown category.
    Q_INVOKABLE QVariantMap forPlant(const QVariantMap &plantRow, const QString &category) const;
};

} // namespace hortana::presentation
