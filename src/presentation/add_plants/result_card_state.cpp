// A result card's wait for its species in the catalogue.
#include "presentation/add_plants/result_card_state.h"

#include "domain/core/logger.h"
#include "domain/plant/plant_frost_range.h"
#include "presentation/shared/plant_variant.h"

#include <cmath>

namespace hortana::presentation {

// Turns one identification result into display values and polls the catalogue for its species
// until it is found or the attempts run out. setEntry() reads the scientific name that is the
// lookup key, so it belongs before start(). start() and reload() set a timer and look up at once,
// and each tick repeats the lookup. The lookups are detached coroutines that hold the card through
// a QPointer and deliver to setFound(), which stores the plant and its badges and stops the timer
// on success.
ResultCardState::ResultCardState(QObject *parent)
    : QObject(parent)
    , m_backend(PlantIdentificationBackend::current())
{
}

ResultCardState::~ResultCardState()
{
    // The timer callback captures a bare `this`; lookups still running need no stopping, as their
    // QPointer turns null.
    stopTimer();
}

ResultEntry ResultCardState::readEntry(const QVariant &entry, const domain::TextLookup &texts)
{
    const QVariantMap map = entry.toMap();
    // Only real strings count. A missing key, a number or plain blanks gives an empty text, which
    // lets the fallbacks below take over.
    const auto text = [&map](const char *key) {
        const QVariant value = map.value(QString::fromLatin1(key));
        return value.typeId() == QMetaType::QString ? value.toString().trimmed() : QString();
    };
    const auto translated = [&texts](const QString &key) { return texts ? texts(key, {}) : key; };
    ResultEntry read;
    read.scientificName = text("scientificName");
    if (read.scientificName.isEmpty())
        read.scientificName = translated(u"tUNKNOWN_SPECIES"_qs);
    read.commonName = text("name_common");
    // The common name falls back to "synonyme" and then to the translated tUNKNOWN.
    if (read.commonName.isEmpty())
        read.commonName = text("synonyme");
    if (read.commonName.isEmpty())
        read.commonName = translated(u"tUNKNOWN"_qs);
    const QVariant score = map.value(u"score"_qs);
    bool number = false;
    const double fraction = score.toDouble(&number);
    const int type = score.typeId();
    if (number && std::isfinite(fraction)
        && (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
            || type == QMetaType::Float || type == QMetaType::UInt || type == QMetaType::ULongLong))
        read.percent = int(std::lround(fraction * 100.0));
    const QVariant images = map.value(u"images"_qs);
    // Anything but a list gives no images, and blank or non-text entries are left out.
    if (images.typeId() == QMetaType::QVariantList || images.typeId() == QMetaType::QStringList) {
        for (const QVariant &image : images.toList())
            if (image.typeId() == QMetaType::QString && !image.toString().trimmed().isEmpty())
                read.images.append(image.toString().trimmed());
    }
    return read;
}

void ResultCardState::setEntry(const QVariant &entry)
{
    m_entry = entry;
    m_read = readEntry(entry, m_backend.texts);
    emit entryChanged();
}

QVariant ResultCardState::plant() const
{
    return m_plant ? QVariant(plantToVariant(*m_plant)) : QVariant();
}

void ResultCardState::start()
{
    // Later calls do nothing, so a card that is shown again does not start a second timer;
    // reload() is the way to begin anew.
    if (m_started)
        return;
    m_started = true;
    startTimer();
    check();
}

void ResultCardState::reload()
{
    if (found())
        return;
    // Gives the card its full number of attempts again, even when polling had already ended.
    m_attempts = 0;
    m_checking = true;
    // The pending ticket is cancelled before a new one replaces it, otherwise both timers would
    // tick.
    stopTimer();
    startTimer();
    emit changed();
    check();
}

void ResultCardState::startTimer()
{
    if (m_backend.scheduler)
        m_ticket = m_backend.scheduler->schedule(pollMs, [this] { tick(); });
}

void ResultCardState::stopTimer()
{
    if (m_ticket && m_backend.scheduler)
        m_backend.scheduler->cancel(m_ticket);
    m_ticket = 0;
}

void ResultCardState::tick()
{
    m_ticket = 0;
    // The end of polling: no new timer is set, and the signal lets the card show its final state.
    if (m_exists || m_attempts >= maxAttempts) {
        emit changed();
        return;
    }
    // Counts ticks, not the immediate lookup of start(). With a limit of 3 a species never found
    // is looked up four times, and the fourth tick ends the polling.
    ++m_attempts;
    emit changed();
    // Set before the lookup, because a lookup that finishes at once stops the timer in setFound();
    // a timer started afterwards would survive that.
    startTimer();
    check();
}

// Also called when the lookup returned a failure: the plant is then empty and `exists` false, the
// badges are cleared and the timer keeps running for the next attempt.
void ResultCardState::setFound(std::optional<domain::Plant> plant, bool exists)
{
    m_plant = std::move(plant);
    m_exists = exists;
    m_checking = false;
    m_badges.clear();
    if (m_plant) {
        const domain::Plant &p = *m_plant;
        const domain::TextLookup texts = m_backend.texts ? m_backend.texts
                                                         : domain::TextLookup([](const QString &key, const QVariantMap &) { return key; });
        // left(1) keeps the first character and leaves an empty text empty. The wind badge is on
        // when the pollination text holds a capital W anywhere; a small w does not count.
        m_badges = {{u"layer"_qs, p.category().left(1)},
                    {u"climatezone"_qs, p.climatezone()},
                    {u"frostRange"_qs, p.getFrostrangeTxt()},
                    {u"frostRangeText"_qs, domain::getFrostRangeLocalized(p, texts)},
                    {u"selfFertilization"_qs, p.selffertilization().left(1)},
                    {u"wind"_qs, p.pollination().contains(u'W')}};
    }
    if (m_exists)
        stopTimer();
    emit changed();
}

QCoro::Task<> runCheck(QPointer<ResultCardState> self, PlantIdentificationBackend backend, QString name)
{
    try {
        const domain::Result<domain::Plant> looked = co_await backend.lookup(name);
        // Each await in here is followed by this test, as the card may be destroyed while the
        // lookup, the credit or the address is awaited.
        if (!self)
            co_return;
        std::optional<domain::Plant> plant;
        if (looked) {
            plant = *looked;
            // A plant without any photo shows its credited card photo, if it has one.
            if (plant->getPriorityImageUrl().isEmpty() && backend.cardCredit) {
                const domain::PlantCreditPtr credit = co_await backend.cardCredit(plant->plantId());
                if (!self)
                    co_return;
                QString url;
                if (credit && backend.signedUrl) {
                    url = co_await backend.signedUrl(credit);
                    if (!self)
                        co_return;
                }
                // Both the credit and its address are needed; without either the plant is
                // delivered unchanged, with no photo.
                if (credit && !url.isEmpty()) {
                    domain::PlantChanges changes;
                    changes.image_card_url = QStringList{url};
                    changes.cardCredit = credit;
                    plant = plant->copyWith(changes);
                }
            }
        }
        self->setFound(std::move(plant), looked.has_value());
        co_return;
    } catch (const std::exception &error) {
        domain::logger.debug(u"Result card lookup failed: "_qs + QString::fromUtf8(error.what()));
    } catch (...) {
    }
    if (self) {
        // After an exception the plant and badges stay as they were and just the checking mark is
        // cleared. The timer is untouched, so a later tick can try again.
        self->m_checking = false;
        emit self->changed();
    }
}

void ResultCardState::check()
{
    // Without a lookup there is nothing to wait for, so the card leaves its checking state at
    // once.
    if (!m_backend.lookup) {
        m_checking = false;
        emit changed();
        return;
    }
    ++m_lookups;
    (void)runCheck(QPointer(this), m_backend, m_read.scientificName);
}

} // namespace hortana::presentation
