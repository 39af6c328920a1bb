// The animal picker stand-in's catalogue list.
#include "presentation/neighbours/animal_picker_list.h"

#include "domain/core/db_failure.h"
#include "domain/repositories/animal_repository.h"
#include "presentation/core/app_state_access.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Reads the animal catalogue at construction and holds it as a list of maps for QML. load awaits
// the installed source, or else one that asks the app's repository, then publishes the rows and
// the end of loading with a single changed signal. A source has to be installed before the object
// is created, since nothing reads again later.
std::optional<AnimalPickerList::Source> &installedSource()
{
    static std::optional<AnimalPickerList::Source> source;
    return source;
}

} // namespace

AnimalPickerList::AnimalPickerList(QObject *parent) : QObject(parent)
{
    load();
}

void AnimalPickerList::install(std::optional<Source> source)
{
    installedSource() = std::move(source);
}

QCoro::Task<> AnimalPickerList::load()
{
    QPointer<AnimalPickerList> self = this;
    // The copy lives in the coroutine's frame, so a later install cannot replace the function
    // during the wait.
    Source source = installedSource() ? *installedSource() : Source([]() -> QCoro::Task<domain::Result<QList<domain::Animal>>> {
        const auto repository = appService<domain::AnimalRepository>();
        if (!repository)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await repository->getAll();
    });
    const domain::Result<QList<domain::Animal>> all = co_await source();
    if (!self)
        co_return;
    QVariantList rows;
    // A failed read leaves the rows empty but still ends loading.
    if (all) {
        for (const domain::Animal &animal : *all)
            rows.append(QVariantMap{{u"id"_qs, animal.id},
                                    {u"name"_qs, animal.nameCommon},
                                    {u"subtitle"_qs, animal.subtitleCommon.value_or(QString())}});
    }
    self->m_animals = rows;
    self->m_loading = false;
    emit self->changed();
}

} // namespace hortana::presentation
