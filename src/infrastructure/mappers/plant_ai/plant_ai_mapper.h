// The plant resolver's "plant" object as a catalogue plant: every value is
// coerced to its field's kind, and the mapping never fails.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/plant/plant.h"

#include <optional>

namespace hortana::infrastructure {

class PlantAIMapper final
{
public:
    PlantAIMapper() = delete;

    // A plant not yet in the catalogue (id 0, read permission "USER"); on a
    // value that cannot be coerced (a cut of NaN), the plant named "Unknown".
    [[nodiscard]] static domain::Plant mapToPlant(const domain::Json &plant);

    // The coercion rules, each of one value (null for an absent one).
    [[nodiscard]] static QString text(const domain::Json &value);
    [[nodiscard]] static bool truth(const domain::Json &value);
    // Decimal, sign and blanks allowed, "0x" hexadecimal; 0 otherwise ("5.0" too).
    [[nodiscard]] static qint64 wholeByParsing(const domain::Json &value);
    [[nodiscard]] static double real(const domain::Json &value);
    // A whole number when the text has whole-number syntax, else a real; 0 otherwise.
    [[nodiscard]] static domain::Number number(const domain::Json &value);
    // The number cut toward zero; throws when it is not finite.
    [[nodiscard]] static qint64 wholeByCutting(const domain::Json &value);

private:
    [[nodiscard]] static std::optional<qint64> parseWhole(const QString &text);
    [[nodiscard]] static std::optional<double> parseReal(const QString &text);
};

} // namespace hortana::infrastructure
