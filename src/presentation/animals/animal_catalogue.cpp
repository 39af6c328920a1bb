// The animal catalogue of the gallery and the picker.
#include "presentation/animals/animal_catalogue.h"

#include "domain/core/db_failure.h"
#include "domain/repositories/animal_repository.h"
#include "presentation/core/app_state_access.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Reads the animal list once per catalogue object and turns it into rows for QML. The constructor
// starts a detached coroutine that takes the installed source, or the repository when none is
// installed, and fills the object if it still exists. The source slot is shared by all catalogues
// and read when one is constructed, so a source must be installed before that.
std::optional<AnimalCatalogue::Source> &installedSource()
{
    static std::optional<AnimalCatalogue::Source> source;
    return source;
}

QCoro::Task<domain::Result<QList<domain::Animal>>> appCatalogue()
{
    const auto repository = appService<domain::AnimalRepository>();
    if (!repository)
        co_return domain::fail<domain::UnexpectedFailure>();
    co_return co_await repository->getAll();
}

} // namespace

QCoro::Task<> loadCatalogue(QPointer<AnimalCatalogue> self)
{
    // A copy, so that an install during the wait cannot destroy the function that is still
    // running.
    const AnimalCatalogue::Source source = installedSource() ? *installedSource() : AnimalCatalogue::Source(appCatalogue);
    const domain::Result<QList<domain::Animal>> all = co_await source();
    if (!self)
        co_return;
    if (all) {
        QVariantList rows;
        for (const domain::Animal &animal : *all)
            rows.append(QVariantMap{{u"animal"_qs, QVariant::fromValue(animal)},
                                    {u"name"_qs, animal.nameCommon},
                                    {u"type"_qs, animal.animalType},
                                    {u"imageUrl"_qs, animal.primaryImageUrl()},
                                    {u"hasImage"_qs, animal.hasImage()}});
        self->m_animals = rows;
    } else {
        // A failure without an error object still gives a non-empty text, which tells it from
        // success.
        self->m_error = all.error() ? all.error()->toString() : u"null"_qs;
    }
    // One signal serves all three properties, so it comes last.
    self->m_loading = false;
    emit self->changed();
}

AnimalCatalogue::AnimalCatalogue(QObject *parent) : QObject(parent)
{
    loadCatalogue(this);
}

void AnimalCatalogue::install(std::optional<Source> source)
{
    installedSource() = std::move(source);
}

} // namespace hortana::presentation
