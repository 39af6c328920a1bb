// The text overview of a garden's area split and the two occupation bars of a plant type.
#pragma once

#include "domain/garden/garden_plant.h"
#include "services/statistics/garden_area_summary.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

// Rows top to bottom, each {kind: "area" | "total" | "divider", labelKey (translated) or
// label (a layer's own title), icon, iconColor, value, error, gapAfter}. Empty for an
// empty summary, which shows "tNO_AREAS_DEFINED" instead.
[[nodiscard]] QVariantList areaOverviewRows(const services::GardenAreaSummary &summary);

// One bar: {fraction, label "75.0%", band: 0 green, 1 orange, 2 red}.
[[nodiscard]] QVariantMap occupationBar(double value, double maximum);
// The ground the plants would take at their catalogue width: Σ π (w/2)² × copies.
[[nodiscard]] double fullGrownArea(const QList<domain::GardenPlant> &plants);
// The bars against the full-grown area and against `referenceArea`, each with its
// description figure "amount" (whole square metres) and "descriptionKey".
[[nodiscard]] QVariantList occupationBars(const QList<domain::GardenPlant> &plants, double referenceArea);

} // namespace hortana::presentation
