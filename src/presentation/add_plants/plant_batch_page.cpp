// The state both batch pages share.
#include "presentation/add_plants/plant_batch_page.h"

#include "app/theme/app_theme.h"
#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/core/number_text.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "services/statistics/plant_name.h"

#include <QDate>

namespace hortana::presentation {

using domain::GardenPlant;

namespace {

// A missing variety and a blank one both give an empty string, so callers need a single test. No
// space is added around the quotes; copiesText() already ends in one.
QString quotedVariety(const GardenPlant &entry)
{
    const QString variety = entry.fields().variant.value_or(QString()).trimmed();
    return variety.isEmpty() ? QString() : u'"' + variety + u'"';
}

// Ends in a space on purpose, as in "Apfel 3 x ", so that a quoted variety or the word for "added"
// can follow directly.
QString copiesText(const GardenPlant &entry)
{
    return entry.plant().name_common() + u' ' + QString::number(entry.fields().copies) + u" x "_qs;
}

// Strings are taken out by value because dump() would keep their JSON quotes; other values such as
// 3 or true are written as JSON. Null and blank strings come back empty, which plantTileTexts()
// takes as "no chip".
QString valueText(const domain::Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).trimmed();
    return QString::fromStdString(value.dump());
}

} // namespace

PlantTileTexts plantTileTexts(const GardenPlant &entry, int currentYear, const domain::TextLookup &texts)
{
    const GardenPlant::Fields &f = entry.fields();
    const domain::Plant &plant = entry.plant();
    PlantTileTexts tile;
    tile.title = copiesText(entry) + quotedVariety(entry);
    tile.latinLine = plant.name_latin() + u' ' + services::getPlantStatusIcon(f.plantStatus)
                     + (f.isPlanted ? u"🌳"_qs : u"❓"_qs);
    // A germination year of 2015 seen in 2025 gives 10; without a year the age shows as 0.
    const qint64 age = f.germYear ? currentYear - *f.germYear : 0;
    // In each pair the entry's own value stands before the slash and the plant's after it: age
    // against greatest age, crown diameter against width. An unset diameter counts as 0.
    tile.detailLine = texts(u"tAGE"_qs, {}) + u": "_qs + QString::number(age) + u" / "_qs
                      + QString::number(plant.age_max()) + u" • Ø: "_qs + domain::numberText(f.diameter.value_or(0.0))
                      + u" / "_qs + domain::numberText(plant.width().toDouble()) + u' ';
    if (f.isHedge) {
        tile.detailLine += u" • "_qs + texts(u"tHEDGE_LENGTH"_qs, {}) + u": "_qs
                           + domain::numberText(f.hedgeLength.value_or(0.0)) + u" m"_qs;
    }
    // Only a JSON object has keys to label the chips with; a missing value or another JSON type
    // gives none.
    if (f.moreInfo && f.moreInfo->is_object()) {
        for (auto it = f.moreInfo->begin(); it != f.moreInfo->end(); ++it) {
            const QString value = valueText(it.value());
            if (!value.isEmpty())
                tile.chips.append(QString::fromStdString(it.key()) + u": "_qs + value);
        }
    }
    return tile;
}

QString plantAddedText(const GardenPlant &entry, const domain::TextLookup &texts)
{
    const QString variety = quotedVariety(entry);
    // The quoted variety brings no space of its own, so one is added after it; without a variety
    // the space from copiesText() is enough.
    return copiesText(entry) + (variety.isEmpty() ? QString() : variety + u' ') + texts(u"tADDED"_qs, {});
}

// The backend and the year are taken once, when the page is made: a backend installed later does
// not reach this page, and tiles and modal presets work out ages from the same year.
PlantBatchPage::PlantBatchPage(QObject *parent)
    : QObject(parent)
    , m_backend(PlantBatchBackend::current())
    , m_currentYear(QDate::currentDate().year())
{
}

PlantBatchPage::~PlantBatchPage() = default;

void PlantBatchPage::setGarden(const QVariantMap &garden)
{
    if (garden == m_garden)
        return;
    m_garden = garden;
    emit gardenChanged();
}

qint64 PlantBatchPage::gardenId() const
{
    // A map without an "id", or with one that is no number, gives 0.
    return m_garden.value(u"id"_qs).toLongLong();
}

// Built afresh from m_preview at each read, so whatever changes m_preview must emit previewChanged
// or the tiles shown go stale.
QVariantList PlantBatchPage::tiles() const
{
    QVariantList list;
    for (const GardenPlant &entry : m_preview) {
        const PlantTileTexts tile = plantTileTexts(entry, m_currentYear, m_backend.texts);
        list.append(QVariantMap{{u"title"_qs, tile.title},
                                {u"latinLine"_qs, tile.latinLine},
                                {u"detailLine"_qs, tile.detailLine},
                                {u"chips"_qs, tile.chips}});
    }
    return list;
}

QCoro::Task<> loadCatalogue(QPointer<PlantBatchPage> self)
{
    // Copied into the coroutine's frame: the page may be destroyed during the wait, and a lambda
    // that is itself a coroutine needs its captures alive until it ends.
    const auto load = self->m_backend.catalogue;
    // Stands as the result when the backend has no catalogue function, so that case ends in
    // catalogueFailed() too.
    domain::Result<QList<domain::Plant>> catalogue = domain::fail<domain::UnexpectedFailure>();
    if (load)
        catalogue = co_await load();
    // The page may have gone while the load was suspended; nothing of it may be touched before
    // this test.
    if (!self)
        co_return;
    if (catalogue)
        self->catalogueLoaded(std::move(*catalogue));
    else
        self->catalogueFailed(catalogue.error() ? catalogue.error()->toString() : QString());
    // Cleared after the handler has run, on success and on failure alike, so listeners see loading
    // end with the parser already made if there is one.
    self->m_loading = false;
    emit self->loadingChanged();
}

void PlantBatchPage::start()
{
    // The flag is set in the same step as it is tested: every later call returns here, even after
    // a failed load.
    if (std::exchange(m_started, true))
        return;
    loadCatalogue(this);
}

void PlantBatchPage::setPreview(QList<GardenPlant> entries)
{
    m_preview = std::move(entries);
    emit previewChanged();
}

void PlantBatchPage::remove(int index)
{
    if (!valid(index))
        return;
    m_preview.removeAt(index);
    emit previewChanged();
}

void PlantBatchPage::duplicate(int index)
{
    if (!valid(index))
        return;
    // Copied out first, as inserting may move the list's storage. Duplicating entry 2 puts the
    // copy at 3 and shifts those behind it by one.
    const GardenPlant copy = m_preview.at(index);
    m_preview.insert(index + 1, copy);
    emit previewChanged();
}

void PlantBatchPage::addOne(int index)
{
    if (!valid(index))
        return;
    const GardenPlant entry = m_preview.at(index);
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::AddGardenPlantEvent{entry});
    // The message and the removal follow at once, without waiting for an answer from the bloc.
    sayAdded(entry);
    remove(index);
}

QVariantMap PlantBatchPage::adjustOptions(int index)
{
    if (!valid(index))
        return {};
    // The route's map is the fallback when the bloc's state is not available or does not hold this
    // garden.
    QVariant garden = m_garden;
    if (m_backend.gardens.state) {
        const application::GardenState state = m_backend.gardens.state();
        if (const domain::Garden *held = gardenOfState(state, gardenId())) {
            // One handle serves every opening of the modal: it is refreshed with the garden as now
            // held, and the page owns it as its parent.
            if (m_gardenHandle)
                m_gardenHandle->setGarden(*held);
            else
                m_gardenHandle = new GardenHandle(*held, this);
            garden = QVariant::fromValue<QObject *>(m_gardenHandle);
        }
    }
    const GardenPlant &entry = m_preview.at(index);
    const GardenPlant::Fields &f = entry.fields();
    // The modal takes an age where the entry keeps a year, so the year is turned back as in the
    // tile: 2015 in 2025 gives 10. Unset numbers are passed as 0 and an unset variety as an empty
    // string.
    return {{u"alterExistingPlant"_qs, false},
            {u"garden"_qs, garden},
            {u"plant"_qs, jsonToVariantMap(entry.plant().toMap())},
            {u"copies"_qs, f.copies},
            {u"presetGpAge"_qs, f.germYear ? m_currentYear - *f.germYear : 0},
            {u"presetWidth"_qs, f.diameter.value_or(0.0)},
            {u"presetHedge"_qs, f.hedgeLength.value_or(0.0)},
            {u"presetVariety"_qs, f.variant.value_or(QString())},
            {u"presetIsPlanted"_qs, f.isPlanted},
            {u"presetStatus"_qs, domain::PlantStatusExtension::name(f.plantStatus)},
            {u"showQuestionText"_qs, false}};
}

void PlantBatchPage::adjusted(int index, GardenPlantHandle *saved)
{
    if (!valid(index) || !saved)
        return;
    // Must be copied before the next line overwrites the slot, because the message names the entry
    // as it was listed.
    const GardenPlant listed = m_preview.at(index);
    m_preview[index] = saved->gardenPlant();
    emit previewChanged();
    sayAdded(listed);
    remove(index);
}

QCoro::Task<> storeAll(QPointer<PlantBatchPage> self, QList<GardenPlant> entries)
{
    // A copy in the frame, as in loadCatalogue(), keeps the function alive even if the page goes
    // while the batch is being stored.
    const auto store = self->m_backend.addAll;
    domain::Result<QList<GardenPlant>> stored = domain::fail<domain::UnexpectedFailure>();
    if (store)
        stored = co_await store(std::move(entries));
    if (!self)
        co_return;
    // Cleared before the result is looked at, so that a failure also leaves the page ready for
    // another try.
    self->m_adding = false;
    emit self->addingChanged();
    if (!stored) {
        const QString failure = stored.error() ? stored.error()->toString() : QString();
        domain::logger.error(u"Adding the plants failed: "_qs + failure);
        self->say(self->translated(u"tPLANTS_NOT_ADDED"_qs) + u": "_qs + failure, app::SnackBar::Tone::error);
        co_return;
    }
    if (self->m_backend.navigate) {
        self->m_backend.navigate({{u"verb"_qs, u"push"_qs},
                                  {u"route"_qs, u"GardenDetailRoute"_qs},
                                  {u"args"_qs, QVariantMap{{u"gardenId"_qs, self->gardenId()}}}});
    }
}

void PlantBatchPage::addAll()
{
    if (m_adding || m_preview.isEmpty())
        return;
    // Has to be set before storeAll() is called: the coroutine runs at once up to its first real
    // wait and may even finish there, clearing the flag. Set afterwards, it could stay true and
    // block every later call.
    m_adding = true;
    emit addingChanged();
    // The batch is a copy of the preview, so tiles removed or duplicated while it is being stored
    // do not alter what is written.
    storeAll(this, m_preview);
}

void PlantBatchPage::say(const QString &message, app::SnackBar::Tone tone, int durationMs)
{
    if (!m_backend.show)
        return;
    app::SnackBar bar;
    bar.text = message;
    bar.tone = tone;
    bar.durationMs = durationMs;
    bar.floating = true;
    m_backend.show(std::move(bar));
}

// Builds its own bar instead of calling say(), because it sets a background colour rather than a
// tone and keeps the bar's default duration.
void PlantBatchPage::sayAdded(const GardenPlant &entry)
{
    if (!m_backend.show)
        return;
    // The theme has no tertiary colour: its strong accent stands in, as the secondary.
    app::SnackBar bar;
    bar.text = plantAddedText(entry, m_backend.texts);
    bar.background = app::AppTheme::instance().strongAccent().name();
    bar.floating = true;
    m_backend.show(std::move(bar));
}

QString PlantBatchPage::translated(const QString &key, const QVariantMap &args) const
{
    // Without a text lookup the key itself is shown, so a message is never blank for that reason.
    return m_backend.texts ? m_backend.texts(key, args) : key;
}

} // namespace hortana::presentation
