// Turning the add-plant form into garden plants: a new garden plant of a catalogue
// plant for a garden, or the changed copy of an edited one.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "presentation/shared/more_info_entries.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace hortana::presentation::plantform {

using presentation::MoreInfoEntry;
using presentation::moreInfoEntries;
using presentation::moreInfoMap;

// The form's texts and choices at the moment of saving.
struct FormSnapshot
{
    QString variantText;
    QString ageText;
    QString widthText;
    QString futureEventText;
    QString heightText;
    QString maxHeightText;
    QString maxWidthText;
    QString trunkDiameterText;
    QString realYieldText;
    QString harvestPriceText;
    QString hedgeLengthText;
    int currentYear = 2026;
    domain::PlantLayer selectedLayer = domain::PlantLayer::A;
    domain::PlantStatus selectedStatus = domain::PlantStatus::planted;
    bool isHedgeState = false;
    bool plantationOptional = false;
    bool sublayerPossible = false;
    std::optional<domain::Json> moreInfo;
    qint64 copies = 1;
};

// A number written with a point ("1,5" is unreadable); none for an empty or bad text.
[[nodiscard]] std::optional<double> readNumber(const QString &text);
// A whole number; none for an empty, fractional or bad text.
[[nodiscard]] std::optional<qint64> readWhole(const QString &text);
// The variant trimmed, inner runs of blanks as one, cut to 29 characters.
[[nodiscard]] QString cleanVariant(const QString &text);

[[nodiscard]] domain::GardenPlant buildNewGardenPlant(const domain::Plant &plant, const FormSnapshot &form,
                                                      const domain::Garden &garden, const std::function<QDateTime()> &now);
[[nodiscard]] domain::GardenPlant buildNewGardenPlantFromExisting(const domain::Plant &plant, const FormSnapshot &form,
                                                                  const domain::GardenPlant &existing,
                                                                  const std::function<QDateTime()> &now,
                                                                  const std::function<void(const QString &)> &debug = {});

} // namespace hortana::presentation::plantform
