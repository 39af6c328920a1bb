// One catalogue plant read once for the cards: names, flags, pictures, texts and colours
// as plain values QML binds to.
#pragma once

#include "domain/plant/plant.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace hortana::presentation {

class PlantView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The plant's map form (a route argument or a result row).
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY plantChanged)
    Q_PROPERTY(QVariantMap values READ values NOTIFY plantChanged)

public:
    explicit PlantView(QObject *parent = nullptr);

    [[nodiscard]] QVariant plant() const { return m_source; }
    void setPlant(const QVariant &plant);
    [[nodiscard]] bool valid() const { return m_plant.has_value(); }
    [[nodiscard]] QVariantMap values() const { return m_values; }
    [[nodiscard]] const std::optional<domain::Plant> &readPlant() const { return m_plant; }

    // Everything a card reads of `plant` (the keys are listed in plant_view.cpp).
    [[nodiscard]] static QVariantMap valuesOf(const domain::Plant &plant);
    // The part of those a one-line result row shows (PlantListCard): a long list makes a dozen
    // rows at once, and the larger cards' pictures, texts and icon lists were most of each
    // row's values.
    [[nodiscard]] static QVariantMap rowValuesOf(const domain::Plant &plant);
    // Every photo address in the gallery's order (fruit tree first), each list in its own order.
    [[nodiscard]] static QStringList galleryUrls(const domain::Plant &plant);
    // Colours as QML colours.
    [[nodiscard]] static QVariantList colours(const QList<domain::Argb> &argb);

Q_SIGNALS:
    void plantChanged();

private:
    QVariant m_source;
    std::optional<domain::Plant> m_plant;
    QVariantMap m_values;
};

} // namespace hortana::presentation
