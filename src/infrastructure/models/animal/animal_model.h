// Reading catalogue animal rows and kept-animal rows of the cloud into
// entities; missing or malformed values fall back, nothing fails.
#pragma once

#include "domain/animal/animal.h"
#include "domain/animal/garden_animal.h"

#include <QDateTime>

#include <optional>

namespace hortana::infrastructure {

class AnimalModel final
{
public:
    AnimalModel() = delete;

    // A row of get_animals_localized (or of the animals table): the
    // "localized_" text when present and not null, else the plain one.
    [[nodiscard]] static domain::Animal fromSupabase(const domain::Json &row);

    // The tolerant value readers, shared with the kept-animal rows.
    [[nodiscard]] static qint64 toInt(const domain::Json *value);
    [[nodiscard]] static std::optional<qint64> toIntN(const domain::Json *value);
    [[nodiscard]] static std::optional<domain::Number> toNumN(const domain::Json *value);
    [[nodiscard]] static std::optional<QString> toTextN(const domain::Json *value);
    // A text is decoded as JSON first; blank or invalid JSON gives nothing.
    [[nodiscard]] static std::optional<domain::Json> decoded(const domain::Json *value);
    [[nodiscard]] static QStringList toStringList(const domain::Json *value);
    [[nodiscard]] static QList<domain::AnimalProduct> toProducts(const domain::Json *value);
    [[nodiscard]] static std::optional<domain::Json> toMapN(const domain::Json *value);
};

class GardenAnimalModel final
{
public:
    GardenAnimalModel() = delete;

    // A row of "gardenanimals" with the catalogue animal under "animals"
    // (or "animal").
    [[nodiscard]] static domain::GardenAnimal fromSupabase(const domain::Json &row);

    [[nodiscard]] static QList<domain::GardenAnimalProductOverride> toOverrides(const domain::Json *value);
    [[nodiscard]] static std::optional<QDateTime> toDate(const domain::Json *value);
};

} // namespace hortana::infrastructure
