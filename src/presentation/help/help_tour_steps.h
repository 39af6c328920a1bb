// The eleven help tours in their order, their step tables as data, and the preferences
// flag of each tour (stored raw under the tour's name).
#pragma once

#include "domain/core/text_lookup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::presentation {

enum class HelpOverlayType {
    start,
    gardenDetail,
    gardenPlant,
    gardens,
    search,
    market,
    game,
    searchresult,
    srplant,
    groupmanagement,
    gardenMap
};

// The tours' names in enumeration order; each is its flag's key and its label's key.
[[nodiscard]] const QStringList &helpOverlayNames();
[[nodiscard]] QString helpOverlayName(HelpOverlayType type);
[[nodiscard]] std::optional<HelpOverlayType> helpOverlayType(const QString &name);

// A picture of one of the map page's round buttons.
struct MapButtonPreview final
{
    QString icon;
    quint32 background = 0;
    quint32 iconColor = 0;
    int size = 52;
};

struct HelpStep final
{
    QString icon;
    QString title; // translated
    QString body;  // translated
    std::optional<MapButtonPreview> preview;

    // A step with both keys translated now, in the active language.
    [[nodiscard]] static HelpStep tr(const domain::TextLookup &texts, const QString &titleKey, const QString &bodyKey,
                                     const QString &icon, std::optional<MapButtonPreview> preview = std::nullopt);
};

class HelpTourSteps final
{
public:
    // A new list of the tour's steps, built in the language of the moment.
    [[nodiscard]] static QList<HelpStep> forType(HelpOverlayType type, const domain::TextLookup &texts);
};

} // namespace hortana::presentation
