// The garden animal page's state and figures.
#include "presentation/animals/garden_animal_detail_model.h"

#include "app/router/app_router.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/core/number_text.h"
#include "domain/repositories/animal_repository.h"
#include "domain/repositories/garden_animal_repository.h"
#include "domain/repositories/note_repository.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/shared/more_info_entries.h"

#include <cmath>

namespace hortana::presentation {

using domain::AnimalProduct;
using domain::GardenAnimal;

namespace {

// Holds the garden animal record of one page, derives the page's rows from it on each read, and
// runs loading, saving and note editing as detached coroutines. The first valid record starts the
// load of its catalogue animal and the search for a header photo; later records only replace the
// data. Repositories, router and log are reached through a backend of functions, either an
// installed one or the app's. Since the page can close during any wait, the coroutines hold the
// model by QPointer and check it before touching it again.
std::optional<GardenAnimalDetailBackend> &installed()
{
    static std::optional<GardenAnimalDetailBackend> backend;
    return backend;
}

template <class Repository>
std::shared_ptr<Repository> repository()
{
    return appService<Repository>();
}

GardenAnimalDetailBackend appBackend()
{
    GardenAnimalDetailBackend backend;
    // The backend's functions capture nothing, because a coroutine lambda finds its captures in
    // the closure and not in its own frame. The repository is looked up on each call, as the
    // backend itself is built once and kept.
    backend.loadAnimal = [](qint64 animalId) -> QCoro::Task<domain::Result<domain::Animal>> {
        const auto animals = repository<domain::AnimalRepository>();
        if (!animals)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await animals->getOneById(animalId);
    };
    backend.update = [](GardenAnimal record) -> QCoro::Task<domain::UnitResult> {
        const auto kept = repository<domain::GardenAnimalRepository>();
        if (!kept)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await kept->update(std::move(record));
    };
    backend.loadNotes = [](domain::NotesFilter filter) -> QCoro::Task<domain::Result<QList<domain::Note>>> {
        const auto notes = repository<domain::NoteRepository>();
        if (!notes)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return co_await notes->getNotes(std::move(filter));
    };
    backend.editNewNote = [](std::optional<QString> gardenId, qint64 gardenAnimalId) -> QCoro::Task<> {
        app::AppRouter *router = NavigationDestinations::router();
        // Without a router this ends like a normal visit to the editor, and the caller goes on.
        if (!router)
            co_return;
        app::PageRouteInfo route;
        route.name = u"NoteEditRoute"_qs;
        if (gardenId)
            route.args.insert(u"initialGardenId"_qs, *gardenId);
        route.args.insert(u"initialGardenanimalId"_qs, gardenAnimalId);
        (void)co_await router->push(std::move(route));
    };
    backend.error = [](const QString &line) { domain::logger.error(line); };
    return backend;
}

// Rounds to whole euros with halves away from zero: 12.5 gives "13 €" and -12.5 gives "-13 €".
QString money(double value)
{
    return QString::number(std::llround(value)) + u" €"_qs;
}

QString numberAsWritten(const domain::Number &number)
{
    return number.isInteger() ? number.toText() : domain::compactNumberText(number.toDouble());
}

QVariantMap row(const QString &labelKey, const QString &value, bool bold = false, const QString &color = QString())
{
    return {{u"labelKey"_qs, labelKey}, {u"value"_qs, value}, {u"bold"_qs, bold}, {u"color"_qs, color}};
}

const QString positiveColor = u"#388E3C"_qs;
const QString negativeColor = u"#F44336"_qs;

} // namespace

const GardenAnimalDetailBackend &gardenAnimalDetailBackend()
{
    // Checked on each call, so a newly installed backend serves the next operation. Installing
    // replaces the object behind the returned reference, which is why the coroutines copy the
    // backend before they wait.
    if (installed())
        return *installed();
    static const GardenAnimalDetailBackend app = appBackend();
    return app;
}

void installGardenAnimalDetailBackend(std::optional<GardenAnimalDetailBackend> backend)
{
    installed() = std::move(backend);
}

namespace animalpage {

QString oneDecimal(double value)
{
    // Only an exactly whole value loses its decimal: 3 gives "3", while 2.04 gives "2.0".
    if (value == std::trunc(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 1);
}

QString productAmountText(const GardenAnimal &record, const AnimalProduct &product)
{
    // The amount is per animal and is multiplied by the count below: 1.5 liters for 4 animals
    // gives "6 l". An unset amount gives an empty text, and units other than liter and kg give the
    // bare number.
    const std::optional<double> amount = record.effectiveAmount(product);
    if (!amount)
        return QString();
    const QString number = oneDecimal(*amount * double(record.count));
    if (product.unit == u"liter"_qs)
        return number + u" l"_qs;
    if (product.unit == u"kg"_qs)
        return number + u" kg"_qs;
    return number;
}

double productMoney(const GardenAnimal &record, const AnimalProduct &product)
{
    const auto amount = record.effectiveAmount(product);
    const auto price = record.effectivePrice(product);
    // Amount times price times count, so 100 pieces at 0.5 for 4 animals earn 200. A missing
    // amount or price gives 0, which callers cannot tell from real earnings of zero.
    return amount && price ? *amount * *price * double(record.count) : 0.0;
}

double groupLaborMinutes(const GardenAnimal &record)
{
    // The record's own minutes win over the catalogue's whenever they are set, even at 0. With 600
    // minutes per animal and 3 animals the group needs 1800.
    std::optional<qint64> perAnimal = record.ownLaborMinutesPerYear;
    if (!perAnimal && record.animal)
        perAnimal = record.animal->laborMinutesPerYear;
    return perAnimal ? double(*perAnimal) * double(record.count) : 0.0;
}

} // namespace animalpage

GardenAnimalDetailModel::GardenAnimalDetailModel(QObject *parent) : QObject(parent) {}

QCoro::Task<> loadLocalizedAnimal(QPointer<GardenAnimalDetailModel> self, qint64 animalId)
{
    const GardenAnimalDetailBackend backend = gardenAnimalDetailBackend();
    if (!backend.loadAnimal)
        co_return;
    domain::Result<domain::Animal> localized = co_await backend.loadAnimal(animalId);
    // A failed load is silent and leaves the record with the animal it already had.
    if (!self || !localized)
        co_return;
    // Builds on the record held now rather than the one from the start of the load, so an edit
    // saved during the wait is not undone.
    self->m_record = self->m_record.copyWith(std::move(*localized));
    emit self->recordChanged();
}

QCoro::Task<> loadHeaderPhoto(QPointer<GardenAnimalDetailModel> self, qint64 gardenAnimalId)
{
    const GardenAnimalDetailBackend backend = gardenAnimalDetailBackend();
    if (!backend.loadNotes)
        co_return;
    domain::NotesFilter filter;
    filter.gardenanimalId = QString::number(gardenAnimalId);
    filter.plantComments = false;
    const domain::Result<QList<domain::Note>> notes = co_await backend.loadNotes(std::move(filter));
    if (!self || !notes)
        co_return;
    // Takes the first photo of the first note that has one, in the order the backend returned
    // them, and stops there. When no note has a photo, the previous photo id stays and no signal
    // is sent.
    for (const domain::Note &note : *notes) {
        if (note.photos.isEmpty())
            continue;
        self->m_headerPhotoId = note.photos.first().id;
        emit self->photoChanged();
        co_return;
    }
}

QCoro::Task<> storeEdit(QPointer<GardenAnimalDetailModel> self, GardenAnimal record)
{
    const GardenAnimalDetailBackend backend = gardenAnimalDetailBackend();
    if (!backend.update)
        co_return;
    // The record is not moved here because it becomes the page's record once the update has
    // succeeded.
    const domain::UnitResult updated = co_await backend.update(record);
    if (!updated) {
        // The failure is logged even if the page has closed; only the signal needs the model.
        if (backend.error)
            backend.error(u"Update garden animal failed: "_qs + domain::failureName(updated.error()));
        if (self)
            emit self->editFinished(false);
        co_return;
    }
    if (!self)
        co_return;
    // The page takes over the edit only after it was stored, so a failed save keeps the old
    // figures on show. recordChanged goes out before editFinished, so whoever waits for the end of
    // the edit already reads the new record.
    self->m_record = std::move(record);
    self->m_changed = true;
    emit self->recordChanged();
    emit self->editFinished(true);
}

QCoro::Task<> openNoteEditor(QPointer<GardenAnimalDetailModel> self, std::optional<QString> gardenId, qint64 gardenAnimalId)
{
    const GardenAnimalDetailBackend backend = gardenAnimalDetailBackend();
    if (!backend.editNewNote)
        co_return;
    co_await backend.editNewNote(std::move(gardenId), gardenAnimalId);
    // The new note may have brought a photo, so the header photo is searched again.
    if (self)
        self->loadNotePhoto();
}

void GardenAnimalDetailModel::setGardenAnimal(const QVariant &record)
{
    // A value of another type is ignored and the current record stays.
    if (!record.canConvert<GardenAnimal>())
        return;
    m_record = record.value<GardenAnimal>();
    emit recordChanged();
    if (m_started)
        return;
    // Set before the loads start, because they run at once up to their first wait and may already
    // emit; a setter call from such a signal must not start them again.
    m_started = true;
    loadLocalizedAnimal(this, m_record.animalId);
    loadNotePhoto();
}

QVariant GardenAnimalDetailModel::animal() const
{
    return m_record.animal ? QVariant::fromValue(*m_record.animal) : QVariant();
}

QString GardenAnimalDetailModel::imageCard() const
{
    return m_record.animal ? m_record.animal->imageCard.value_or(QString()) : QString();
}

QVariantList GardenAnimalDetailModel::productBadges() const
{
    QVariantList badges;
    if (!m_record.animal)
        return badges;
    // A product without an amount keeps its badge, with an empty text.
    for (const AnimalProduct &product : m_record.animal->products)
        badges.append(QVariantMap{{u"type"_qs, product.type},
                                  {u"text"_qs, animalpage::productAmountText(m_record, product)}});
    return badges;
}

QVariantList GardenAnimalDetailModel::descriptionRows() const
{
    QVariantList rows;
    if (m_record.animal)
        rows.append(row(u"tANIMALS"_qs, m_record.animal->nameCommon));
    if (m_record.breedName && !m_record.breedName->isEmpty())
        rows.append(row(u"tBREED_NAME"_qs, *m_record.breedName));
    // The count is the one row that needs no check; the others appear only when their value is
    // set.
    rows.append(row(u"tCOUNT"_qs, domain::numberText(m_record.count)));
    if (m_record.femalesCount)
        rows.append(row(u"tFEMALES_COUNT"_qs, domain::numberText(*m_record.femalesCount)));
    if (m_record.birthyear)
        rows.append(row(u"tBIRTHYEAR"_qs, domain::numberText(*m_record.birthyear)));
    if (m_record.acquisitionCost)
        rows.append(row(u"tACQUISITION_COST"_qs, numberAsWritten(*m_record.acquisitionCost) + u" €"_qs));
    return rows;
}

QVariantList GardenAnimalDetailModel::economyRows() const
{
    const double revenue = m_record.totalRevenuePerYear();
    const double cost = m_record.totalCostPerYear();
    // The net is taken from the unrounded sums, so it can differ from the rows shown: 10.4 and 5.5
    // appear as 10 € and 6 €, but the net of 4.9 appears as 5 €.
    const double net = revenue - cost;
    QVariantList rows{
        row(u"tKCAL_PER_DAY"_qs, QString::number(std::llround(m_record.totalKcalPerYear() / 365.0))),
        row(u"tYIELD"_qs, money(revenue)),
        row(u"tCOSTS"_qs, money(cost)),
        row(u"tNET"_qs, money(net), true, net >= 0 ? positiveColor : negativeColor),
    };
    const double minutes = animalpage::groupLaborMinutes(m_record);
    // Keeps the hourly wage from dividing by zero; without labour both rows are left out. With
    // 1800 minutes and a net of 300 the effort is 30 h and the wage 10.0 €/h.
    if (minutes > 0) {
        const double hours = minutes / 60.0;
        rows.append(row(u"tLABOR_EFFORT"_qs, animalpage::oneDecimal(hours) + u" h"_qs));
        const double wage = net / hours;
        rows.append(row(u"tHOURLY_WAGE"_qs, QString::number(wage, 'f', 1) + u" €/h"_qs, false,
                        wage >= 0 ? positiveColor : negativeColor));
    }
    return rows;
}

QVariantList GardenAnimalDetailModel::productRows() const
{
    QVariantList rows;
    if (!m_record.animal)
        return rows;
    const domain::TextLookup texts = appTexts();
    for (const AnimalProduct &product : m_record.animal->products) {
        const double earned = animalpage::productMoney(m_record, product);
        // Earnings of 0, which also stand for a missing amount or price, show as an empty text
        // instead of "0 €".
        rows.append(QVariantMap{{u"label"_qs, product.label(texts)},
                                {u"amount"_qs, animalpage::productAmountText(m_record, product)},
                                {u"money"_qs, earned > 0 ? money(earned) : QString()}});
    }
    return rows;
}

QVariantList GardenAnimalDetailModel::customRows() const
{
    QVariantList rows;
    for (const MoreInfoEntry &entry : moreInfoEntries(m_record.moreInfo))
        rows.append(QVariantMap{{u"name"_qs, entry.key}, {u"value"_qs, entry.value}});
    return rows;
}

void GardenAnimalDetailModel::saveEdit(const QVariant &record)
{
    if (!record.canConvert<GardenAnimal>())
        return;
    // The model's record stays as it is until storeEdit reports success through editFinished.
    storeEdit(this, record.value<GardenAnimal>());
}

void GardenAnimalDetailModel::addNote()
{
    // The note is linked to the animal by its id, so a record without one opens no editor.
    if (!m_record.id)
        return;
    const std::optional<QString> gardenId =
        m_record.gardenId ? std::optional<QString>(QString::number(*m_record.gardenId)) : std::nullopt;
    openNoteEditor(this, gardenId, *m_record.id);
}

void GardenAnimalDetailModel::loadNotePhoto()
{
    // Serves both the first record and the return from the note editor; without an id there are no
    // notes to search.
    if (m_record.id)
        loadHeaderPhoto(this, *m_record.id);
}

} // namespace hortana::presentation
