// What the plant resolver stand-in knows beyond the catalogue: a few real plants the
// seed catalogue lacks, as an outside web look-up would describe them, with their common
// names in English and German.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace hortana::cloud {

// The plant record of the plant `input` names (its Latin or its English or German name,
// in any case and spacing), with "name_common" in `language` (null for a language it
// has no name in); none for a name it does not know.
[[nodiscard]] std::optional<nlohmann::ordered_json> webPlant(const QString &input, const QString &language);

} // namespace hortana::cloud
