// The search controls' tables, read from the services' and the domain's own tables.
#include "presentation/search/search_tables.h"

#include "domain/core/site_colours.h"
#include "presentation/plant_editors/attribute_rules.h"
#include "services/plant_uses/use_icon_tables.h"

namespace hortana::presentation {

namespace {

// Turns each entry into a map because QML reads `code` and `icon` by key; the table's order is
// kept.
QVariantList iconsOf(const QList<services::UseIcon> &icons)
{
    QVariantList out;
    for (const services::UseIcon &icon : icons)
        out.append(QVariantMap{{u"code"_qs, icon.code}, {u"icon"_qs, icon.icon}});
    return out;
}

// The table's keys start at 1 and the list's index at 0, so zone 7 is found at index 6. A missing
// key becomes opaque grey instead of being skipped, which keeps the later entries in place and the
// length equal to `count`.
QVariantList coloursOf(const QHash<qint64, quint32> &table, int count)
{
    QVariantList out;
    for (int i = 1; i <= count; ++i)
        out.append(QColor::fromRgba(table.value(i, 0xFF9E9E9E)));
    return out;
}

} // namespace

QVariantList SearchTables::soilTypeTiles()
{
    return AttributeRules::soilTypeTiles();
}

QVariantList SearchTables::limeStoneTiles()
{
    return AttributeRules::limeStoneTiles();
}

QVariantList SearchTables::ediblePartIcons()
{
    return iconsOf(services::ediblePartIcons());
}

QVariantList SearchTables::medicinalUseIcons()
{
    return iconsOf(services::medicinalUseIcons());
}

QVariantList SearchTables::otherUseIcons()
{
    return iconsOf(services::otherUseIcons());
}

QVariantList SearchTables::climateZoneColours()
{
    return AttributeRules::climateGradient(1, 5);
}

QVariantList SearchTables::hardinessZoneColours()
{
    return coloursOf(domain::hardinessZoneColours(), 13);
}

QVariantList SearchTables::moistureColours()
{
    return coloursOf(domain::moistureColours(), 9);
}

QVariantList SearchTables::getAllBiomes()
{
    return AttributeRules::biomeCards();
}

QColor SearchTables::climateZoneColour(int zone)
{
    return AttributeRules::climateZoneColour(zone);
}

QColor SearchTables::hardinessZoneColour(int zone)
{
    // fromRgba takes the alpha from the top byte, so the fallback's leading FF makes the grey
    // opaque.
    return QColor::fromRgba(domain::hardinessZoneColours().value(zone, 0xFF9E9E9E));
}

QColor SearchTables::moistureColour(int level)
{
    // The fallback here is blue, unlike the grey that coloursOf() puts in a gap: level 0 or 10
    // gives blue.
    return QColor::fromRgba(domain::moistureColours().value(level, 0xFF2196F3));
}

QString SearchTables::moistureLabel(int level)
{
    return AttributeRules::moistureLabel(level);
}

} // namespace hortana::presentation
