// What the self-sufficiency views talk to: the stored choices, the garden's animals in the
// cloud, the texts, the log and the error message; the app's by default, a test's instead.
#pragma once

#include "domain/animal/garden_animal.h"
#include "domain/core/result.h"
#include "domain/core/text_lookup.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace hortana::presentation {

struct SelfSufficiencyBackend
{
    std::function<std::optional<bool>(const QString &key)> getBool;
    std::function<void(const QString &key, bool value)> setBool;
    std::function<std::optional<double>(const QString &key)> getDouble;
    std::function<void(const QString &key, double value)> setDouble;
    // The garden's animals, newest first.
    std::function<QCoro::Task<domain::Result<QList<domain::GardenAnimal>>>(qint64 gardenId)> loadAnimals;
    std::function<QCoro::Task<domain::Result<domain::GardenAnimal>>(domain::GardenAnimal animal)> insertAnimal;
    std::function<QCoro::Task<domain::UnitResult>(qint64 gardenAnimalId)> removeAnimal;
    domain::TextLookup text;
    // A line of the view's progress, and an error line.
    std::function<void(const QString &line)> info;
    std::function<void(const QString &line)> error;
    // A failure the user has to know of, as a translation key.
    std::function<void(const QString &key)> showError;
};

[[nodiscard]] const SelfSufficiencyBackend &selfSufficiencyBackend();
// A test scene's backend; none: the app's again.
void installSelfSufficiencyBackend(std::optional<SelfSufficiencyBackend> backend);

} // namespace hortana::presentation
