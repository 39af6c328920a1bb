// The snapshot button's action.
#include "presentation/snapshots/pdf_snapshot_action.h"

#include "domain/core/logger.h"
#include "domain/core/next_signal.h"
#include "domain/geometry/geometry_utils.h"
#include "presentation/map/map_view.h"
#include "presentation/snapshots/map_snapshot_controller.h"

#include <cmath>

namespace hortana::presentation {

using services::SnapshotSource;

namespace {

// Carries one press of the snapshot button from picture to stored snapshot. run() is a coroutine
// that captures the PNG through the controller, asks for a name by signal and waits for the
// answer, then calls the script value sources for centre, extent, zoom and layers and passes the
// filled input to a store. It can suspend at the capture, the name and the store, and the object
// may be destroyed meanwhile, so it looks at its guarded pointer after each. The store and the
// clock are process-wide function objects; while they are empty, the snapshot service and the
// system date are used.
PdfSnapshotAction::Store &installedStore()
{
    static PdfSnapshotAction::Store store;
    return store;
}

// Gives the day used in default names. An empty function means the system date.
std::function<QDate()> &installedToday()
{
    static std::function<QDate()> today;
    return today;
}

} // namespace

// Replaces both at once: leaving out `today` clears an earlier clock. A press already running
// reads the clock after its capture and the store after its name is answered, so it can still pick
// up what is installed here.
void PdfSnapshotAction::install(Store store, std::function<QDate()> today)
{
    installedStore() = std::move(store);
    installedToday() = std::move(today);
}

PdfSnapshotAction::PdfSnapshotAction(QObject *parent)
    : QObject(parent)
{
}

// Joins prefix, one space and the zero-padded day and month: the calendar on 24 December gives
// "Kalender 24.12.".
QString PdfSnapshotAction::defaultNameFor(SnapshotSource source, const QDate &day)
{
    QString prefix;
    switch (source) {
    case SnapshotSource::map:
        prefix = u"Karte"_qs;
        break;
    case SnapshotSource::calendar:
        prefix = u"Kalender"_qs;
        break;
    case SnapshotSource::dashboard:
        prefix = u"Dashboard"_qs;
        break;
    case SnapshotSource::other:
        prefix = u"Aufnahme"_qs;
        break;
    }
    return prefix + u' ' + day.toString(u"dd.MM."_qs);
}

QString PdfSnapshotAction::tooltipKeyFor(SnapshotSource source)
{
    switch (source) {
    case SnapshotSource::map:
        return u"tMAP_SNAPSHOT_TOOLTIP"_qs;
    case SnapshotSource::calendar:
        return u"tCALENDAR_SNAPSHOT_TOOLTIP"_qs;
    case SnapshotSource::dashboard:
        return u"tDASHBOARD_SNAPSHOT_TOOLTIP"_qs;
    // Leaves the switch for the general key below, which also covers a value outside the
    // enumeration.
    case SnapshotSource::other:
        break;
    }
    return u"tSNAPSHOT_FOR_PDF"_qs;
}

// Measures along the two middle lines of the bounds. For north 50, south 48, east 12 and west 10,
// the width runs from (49, 10) to (49, 12) and the height from (48, 11) to (50, 11).
PdfSnapshotAction::Extent PdfSnapshotAction::extentOf(const domain::LatLngBounds &bounds)
{
    Extent extent;
    const double midLatitude = (bounds.north + bounds.south) / 2.0;
    const double midLongitude = (bounds.east + bounds.west) / 2.0;
    const auto measured = [](const domain::GeoPoint &a, const domain::GeoPoint &b) -> std::optional<double> {
        // The raw distance serves as the test for a finite result; the value returned comes from
        // distanceMetres().
        const double raw = domain::GeometryUtils::vincentyDistance(a, b);
        if (!std::isfinite(raw)) {
            domain::logger.debug(u"Bounding box compute failed (non-fatal): "_qs + u"no finite distance"_qs);
            return std::nullopt;
        }
        return domain::GeometryUtils::distanceMetres(a, b);
    };
    // The height is tried only after a width was found, so a height never comes without a width.
    extent.widthMetres = measured({midLatitude, bounds.west}, {midLatitude, bounds.east});
    if (extent.widthMetres)
        extent.heightMetres = measured({bounds.south, midLongitude}, {bounds.north, midLongitude});
    return extent;
}

void PdfSnapshotAction::setController(MapSnapshotController *controller)
{
    // The guarded pointer turns null when the controller is destroyed, so setting null after that
    // counts as no change and emits nothing.
    if (controller == m_controller)
        return;
    m_controller = controller;
    emit inputsChanged();
}

SnapshotSource PdfSnapshotAction::sourceValue() const
{
    return services::SnapshotSourceKey::fromKey(m_source);
}

QString PdfSnapshotAction::tooltipKey() const
{
    return tooltipKeyFor(sourceValue());
}

// Calls the function held by a value source. A source that is not callable and a call that ends in
// a script error both give undefined, so run() needs just a type check on the result to leave a
// field unset.
QJSValue PdfSnapshotAction::callSource(const QJSValue &source) const
{
    if (!source.isCallable())
        return QJSValue(QJSValue::UndefinedValue);
    QJSValue result = QJSValue(source).call();
    return result.isError() ? QJSValue(QJSValue::UndefinedValue) : result;
}

// Wakes a run() that waits for the name. The answer travels as a signal, so one given while no
// press is waiting changes nothing.
void PdfSnapshotAction::answerName(const QVariant &name)
{
    emit nameAnswered(name);
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle.
void PdfSnapshotAction::press()
{
    run();
}

QCoro::Task<void> PdfSnapshotAction::run()
{
    QPointer<PdfSnapshotAction> self(this);
    // A count instead of a flag: with two presses under way, busy() stays true until both have
    // ended.
    ++m_running;
    emit busyChanged();
    // Whatever path the press takes, the busy count drops once it ends.
    const auto done = [self] {
        if (self) {
            --self->m_running;
            emit self->busyChanged();
        }
    };

    // Without a controller this stays empty and the press ends on the same path as a failed
    // capture.
    std::optional<QByteArray> png;
    if (m_controller)
        png = co_await m_controller->capture();
    if (!self)
        co_return;
    if (!png) {
        // failed() goes out before the count drops, so its handlers still see this press as busy.
        emit failed();
        done();
        co_return;
    }
    // Source and day are fixed before the dialog opens, so the suggested name and the stored
    // source agree even if the property changes meanwhile. Garden, centre, extent, zoom and layers
    // are read after the answer.
    const SnapshotSource source = sourceValue();
    const QDate today = installedToday() ? installedToday()() : QDate::currentDate();
    const QString defaultName = defaultNameFor(source, today);
    // Waiting starts after this emit has returned, so the answer has to come later than the
    // nameRequested() handlers, not from inside them.
    emit nameRequested(defaultName);
    const std::optional<QVariant> named = co_await domain::nextSignal(this, &PdfSnapshotAction::nameAnswered);
    if (!named || !self)
        co_return;
    const QVariant &answer = *named;
    // Undefined arrives as an invalid variant and null as a null one; other types, such as a
    // number, are turned away too. All of these end the press without stored() or failed(). An
    // empty text is still a text and passes.
    if (!answer.isValid() || answer.isNull() || answer.typeId() != QMetaType::QString) {
        done();
        co_return;
    }
    const QString name = answer.toString();

    services::MapSnapshotInput input;
    if (m_gardenId.isValid() && !m_gardenId.isNull()) {
        // A garden id that does not convert to a whole number leaves the snapshot without a garden
        // instead of failing it: 7 or "7" gives 7, "abc" gives none.
        bool ok = false;
        const qint64 id = m_gardenId.toLongLong(&ok);
        if (ok)
            input.gardenId = id;
    }
    input.name = name;
    input.png = *png;
    input.source = source;
    if (const QJSValue center = callSource(m_centerSource); center.isObject()) {
        const QJSValue latitude = center.property(u"latitude"_qs);
        const QJSValue longitude = center.property(u"longitude"_qs);
        // Both coordinates or neither: a centre with one number missing is left out entirely.
        if (latitude.isNumber() && longitude.isNumber()) {
            input.centerLat = latitude.toNumber();
            input.centerLng = longitude.toNumber();
        }
    }
    // The cast gives null for undefined and for an object that is no MapView; the extent then
    // stays unset, as it does for a map without valid bounds.
    if (auto *map = qobject_cast<MapView *>(callSource(m_mapControllerSource).toQObject());
        map && map->visibleBoundsVariant().isValid()) {
        const QVariantMap b = map->visibleBoundsVariant().toMap();
        // The bounds are filled by position, in the order north, south, east, west.
        const Extent extent = extentOf({b.value(u"north"_qs).toDouble(), b.value(u"south"_qs).toDouble(),
                                        b.value(u"east"_qs).toDouble(), b.value(u"west"_qs).toDouble()});
        input.widthMeters = extent.widthMetres;
        input.heightMeters = extent.heightMetres;
    }
    if (const QJSValue zoom = callSource(m_zoomSource); zoom.isNumber())
        input.zoom = zoom.toNumber();
    // A script array or a list handed over from C++ alike.
    if (const QJSValue layers = callSource(m_visibleLayersSource); !layers.isUndefined() && !layers.isNull())
        input.visibleLayers = layers.toVariant().toStringList();

    // A copy in the coroutine's frame: install() may replace the shared function while the call
    // below is suspended, and the function object being run must outlive that.
    const Store store = installedStore();
    std::expected<services::GardenMapSnapshot, QString> result = std::unexpected(QString());
    try {
        if (store)
            result = co_await store(std::move(input));
        else
            result = co_await services::MapSnapshotService::instance().add(std::move(input));
    } catch (const std::exception &error) {
        // An exception becomes an ordinary error text, so both kinds of failure share the handling
        // below.
        result = std::unexpected(QString::fromUtf8(error.what()));
    }
    // The store has already answered here; if the action is gone, its outcome goes unreported.
    if (!self)
        co_return;
    if (!result) {
        domain::logger.debug(u"Failed to persist snapshot: "_qs + result.error());
        emit failed();
        done();
        co_return;
    }
    // The input was moved into the store, so the log uses the locals kept from before. A PNG of
    // 1536 bytes is logged as 1.5KB.
    domain::logger.debug(u"PDF snapshot stored (source="_qs + services::SnapshotSourceKey::key(source) + u", garden="_qs
                         + m_gardenId.toString() + u", name='"_qs + name + u"', "_qs
                         + QString::number(double(png->size()) / 1024.0, 'f', 1) + u"KB)"_qs);
    emit stored(name);
    done();
}

} // namespace hortana::presentation
