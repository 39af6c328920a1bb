// QML's view of the garden's fixed tables: soil and condition tiles, biomes, garden types
// with their icons, visibility codes, and the zone and pH colours.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QColor>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class GardenSiteTables final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GardenTables)
    QML_SINGLETON
    // {code, labelKey, picture}
    Q_PROPERTY(QVariantList soilTypes READ soilTypes CONSTANT)
    Q_PROPERTY(QVariantList soilConditions READ soilConditions CONSTANT)
    // {code, labelKey, picture, colour}
    Q_PROPERTY(QVariantList biomes READ biomes CONSTANT)
    // {name, labelKey, icon}, in the types' declared order.
    Q_PROPERTY(QVariantList gardenTypes READ gardenTypes CONSTANT)
    // {code, labelKey}: "private" first.
    Q_PROPERTY(QVariantList visibilities READ visibilities CONSTANT)
    // Zones 1..13 and pH 3..12, left to right.
    Q_PROPERTY(QVariantList zoneColours READ zoneColours CONSTANT)
    Q_PROPERTY(QVariantList phColours READ phColours CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantList soilTypes();
    [[nodiscard]] static QVariantList soilConditions();
    [[nodiscard]] static QVariantList biomes();
    [[nodiscard]] static QVariantList gardenTypes();
    [[nodiscard]] static QVariantList visibilities();
    [[nodiscard]] static QVariantList zoneColours();
    [[nodiscard]] static QVariantList phColours();

    // {minC, maxC} of a whole zone.
    Q_INVOKABLE static QVariantMap zoneRange(int zone);
    // "Zone 6  (-23…-18 °C)".
    Q_INVOKABLE static QString zoneLabel(int zone);
    // The zone's colour; one outside 1..13 takes the nearest zone's.
    Q_INVOKABLE static QColor zoneColour(int zone);
    // A copy of `codes` without `code` when it holds it, else with `code` appended: how the
    // soil conditions and the biomes are chosen.
    Q_INVOKABLE static QStringList toggled(const QStringList &codes, const QString &code);
    // The type label's key in a new garden's celebration: "tGarden" for an open garden, the
    // private type's key for a garden without type (`name` empty), else the type's key.
    Q_INVOKABLE static QString celebrationTypeKey(const QString &name);
    // The Material icon of a garden type given by its stored name ("" counts as open).
    Q_INVOKABLE static QString gardenTypeIcon(const QString &name);
};

} // namespace hortana::presentation
