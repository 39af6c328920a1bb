// QML's view of the search controls' fixed tables: picture tiles, biomes, use icons and
// the colours of climate zones, hardiness zones and moisture levels.
#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class SearchTables : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {code, labelKey, picture}, left to right.
    Q_PROPERTY(QVariantList soilTypeTiles READ soilTypeTiles CONSTANT)
    Q_PROPERTY(QVariantList limeStoneTiles READ limeStoneTiles CONSTANT)
    // {code, icon}, in display order.
    Q_PROPERTY(QVariantList ediblePartIcons READ ediblePartIcons CONSTANT)
    Q_PROPERTY(QVariantList medicinalUseIcons READ medicinalUseIcons CONSTANT)
    Q_PROPERTY(QVariantList otherUseIcons READ otherUseIcons CONSTANT)
    // Zones 1..5, 1..13 and levels 1..9, in order.
    Q_PROPERTY(QVariantList climateZoneColours READ climateZoneColours CONSTANT)
    Q_PROPERTY(QVariantList hardinessZoneColours READ hardinessZoneColours CONSTANT)
    Q_PROPERTY(QVariantList moistureColours READ moistureColours CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantList soilTypeTiles();
    [[nodiscard]] static QVariantList limeStoneTiles();
    [[nodiscard]] static QVariantList ediblePartIcons();
    [[nodiscard]] static QVariantList medicinalUseIcons();
    [[nodiscard]] static QVariantList otherUseIcons();
    [[nodiscard]] static QVariantList climateZoneColours();
    [[nodiscard]] static QVariantList hardinessZoneColours();
    [[nodiscard]] static QVariantList moistureColours();

    // The nine biomes {code, flag, label, picture, colour} in display order, the labels
    // translated now (in the language active at the call).
    Q_INVOKABLE static QVariantList getAllBiomes();
    // Grey outside 1..5.
    Q_INVOKABLE static QColor climateZoneColour(int zone);
    // Grey outside 1..13.
    Q_INVOKABLE static QColor hardinessZoneColour(int zone);
    // Blue outside 1..9.
    Q_INVOKABLE static QColor moistureColour(int level);
    // The translated name of moisture level 1..9 ("" for any other).
    Q_INVOKABLE static QString moistureLabel(int level);
};

} // namespace hortana::presentation
