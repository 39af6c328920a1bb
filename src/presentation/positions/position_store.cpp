// The position maps' writes through the garden bloc.
#include "presentation/positions/position_store.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/geo/geo_point.h"
#include "presentation/core/connectivity_status.h"
#include "presentation/core/snack_bars.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/gardens/gardens_overview_state.h"
#include "presentation/statistics/garden_handle.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QJsonDocument>
#include <QTimer>

#include <cmath>

namespace hortana::presentation {

namespace {

// Turns the results of the position editors into edits sent to the garden bloc, and converts geo
// data between QML values and JSON. A store call looks up the current garden or plant in the
// bloc's state, copies it with the changed fields and sends the copy as an event. Its true means
// that the event was sent, not that the edit was saved. The backend is fetched on each call, so an
// installed one applies at once.
std::optional<PositionStore::Backend> &installedStoreBackend()
{
    static std::optional<PositionStore::Backend> backend;
    return backend;
}

PositionStore::Backend storeBackend()
{
    if (installedStoreBackend())
        return *installedStoreBackend();
    PositionStore::Backend b;
    b.gardens = appGardenBloc();
    b.online = [] { return ConnectivityStatus::instance().online(); };
    b.showError = [](const QString &text) {
        // The queue is looked up when the error occurs, not when the backend is made; without one
        // the text is dropped.
        if (const auto queue = SnackBars::queue()) {
            app::SnackBar bar;
            bar.text = text;
            bar.tone = app::SnackBar::Tone::error;
            queue->show(bar);
        }
    };
    return b;
}

// Walks the whole tree and makes the numbers directly inside each "coordinates" array floating
// point. Qt writes 11.0 as 11, which the parser then reads as an integer; [11, 48.2] becomes
// [11.0, 48.2] here. Integers under other keys keep their type.
void realCoordinates(domain::Json &json)
{
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (it.key() == "coordinates" && it->is_array()) {
                for (domain::Json &number : *it) {
                    if (number.is_number())
                        number = number.get<double>();
                }
            } else {
                realCoordinates(*it);
            }
        }
    } else if (json.is_array()) {
        for (domain::Json &entry : json)
            realCoordinates(entry);
    }
}

// Tells the first failure the bloc answers the edit with; gives up on the next other state.
void reportFailure(const PositionStore::Backend &b)
{
    if (!b.gardens.onState || !b.gardens.state)
        return;
    // Owned by the application as well, so a watcher still waiting when it quits is freed.
    auto *watcher = new QObject(QCoreApplication::instance());
    // An unanswered watcher goes after 30 seconds. The watcher is also the timer's context, so
    // deleting it earlier cancels the timer.
    QTimer::singleShot(30000, watcher, &QObject::deleteLater);
    // States may follow each other before the watcher is gone: only the first answer counts.
    const auto answered = std::make_shared<bool>(false);
    // The backend is captured by value, because the callback runs after the caller's local one is
    // gone.
    b.gardens.onState(watcher, [watcher, b, answered] {
        const application::GardenState state = b.gardens.state();
        // A loading state is not an answer yet, so the watcher keeps waiting through it.
        if (*answered || std::holds_alternative<application::NewGardenLoading>(state))
            return;
        *answered = true;
        if (const auto *failure = std::get_if<application::GardenFailure>(&state); failure && b.showError)
            b.showError(app::translated(gardenFailureTextKey(*failure)));
        // Deleted later, since this callback belongs to the watcher and is still running.
        watcher->deleteLater();
    });
}

const domain::GardenPlant *plantOfState(const application::GardenState &state, qint64 gardenPlantId)
{
    // Collects the addresses of the gardens from either loaded state, so one search serves both.
    // They point into the given state, which the caller must keep alive; other states leave the
    // list empty and give null.
    QList<const domain::Garden *> gardens;
    if (const auto *single = std::get_if<application::GardenLoaded>(&state))
        gardens.append(&single->garden);
    if (const auto *list = std::get_if<application::GardenListLoaded>(&state)) {
        for (const domain::Garden &garden : list->gardens)
            gardens.append(&garden);
    }
    for (const domain::Garden *garden : gardens) {
        for (const domain::GardenPlant &plant : garden->gardenPlants()) {
            if (plant.id() == gardenPlantId)
                return &plant;
        }
    }
    return nullptr;
}

} // namespace

domain::Json geoDataFromVariant(const QVariant &given)
{
    // A JavaScript object from QML arrives wrapped as it is.
    const QVariant value = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant()
                                                                                : given;
    if (!value.isValid() || value.isNull())
        return nullptr;
    const QByteArray text = QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value. A
    // plain number or string ends there too: QJsonDocument makes an empty document of it, whose
    // text is empty.
    domain::Json json = domain::Json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded())
        return nullptr;
    realCoordinates(json);
    return json;
}

QVariant geoDataToVariant(const domain::Json &json)
{
    if (json.is_null())
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).toVariant();
}

QVariantList latLngList(const QList<domain::GeoPoint> &points)
{
    QVariantList list;
    for (const domain::GeoPoint &p : points)
        list.append(QVariantMap{{u"latitude"_qs, p.latitude}, {u"longitude"_qs, p.longitude}});
    return list;
}

void PositionStore::install(std::optional<Backend> b)
{
    installedStoreBackend() = std::move(b);
}

QVariant PositionStore::geoDataOf(QObject *garden)
{
    // The cast gives null for a null pointer as well as for an object of another type, so both end
    // in an invalid value.
    const auto *handle = qobject_cast<GardenHandle *>(garden);
    if (!handle || !handle->garden().fields().geoData)
        return {};
    return geoDataToVariant(*handle->garden().fields().geoData);
}

QVariantList PositionStore::plantPointsOf(QObject *garden)
{
    const auto *handle = qobject_cast<GardenHandle *>(garden);
    if (!handle)
        return {};
    QList<domain::GeoPoint> points;
    for (const domain::GardenPlant &plant : handle->garden().gardenPlants())
        points.append(plant.geoLatLngPoints());
    return latLngList(points);
}

bool PositionStore::canStoreBoundary()
{
    const Backend b = storeBackend();
    // A backend without a connectivity check counts as online.
    return !b.online || b.online();
}

bool PositionStore::storeBoundary(qint64 gardenId, const QVariant &result)
{
    const Backend b = storeBackend();
    const domain::Json report = geoDataFromVariant(result);
    // A null result is no object and is refused here, as is one without a "paths" array, so the
    // garden is left untouched.
    if (!report.is_object() || !report.contains("paths") || !report["paths"].is_array() || !b.gardens.state
        || !b.gardens.send)
        return false;
    // Kept in a local because the garden found next is used through a pointer into it.
    const application::GardenState state = b.gardens.state();
    const domain::Garden *garden = gardenOfState(state, gardenId);
    // The id is compared again, so the edit cannot land on another garden than the one asked for.
    if (!garden || garden->id() != gardenId)
        return false;
    domain::Garden::Changes changes;
    // Only the rings go into the geo data; the size belongs in the garden's own field.
    changes.geoData = domain::Json{{"paths", report["paths"]}};
    // Rounded to whole square metres: 412.6 is stored as 413. A report without a numeric size
    // leaves the change unset.
    if (report.contains("size") && report["size"].is_number())
        changes.size = qint64(std::llround(report["size"].get<double>()));
    const domain::Garden edited = garden->copyWith(changes);
    // Must come before the send, or an answer given during the send itself would be missed.
    reportFailure(b);
    b.gardens.send(application::EditGardenEvent{edited});
    return true;
}

bool PositionStore::storePlantGeoData(qint64 gardenPlantId, const QVariant &geoData)
{
    const Backend b = storeBackend();
    if (!b.gardens.state || !b.gardens.send)
        return false;
    const application::GardenState state = b.gardens.state();
    // A plant that is not in the loaded state cannot be edited, since the event carries a full
    // copy and not just the new position.
    const domain::GardenPlant *plant = plantOfState(state, gardenPlantId);
    if (!plant)
        return false;
    domain::GardenPlant::Changes changes;
    const domain::Json json = geoDataFromVariant(geoData);
    changes.geoData = json.is_null() ? std::optional<domain::Json>() : std::optional<domain::Json>(json);
    const domain::GardenPlant edited = plant->copyWith(changes);
    b.gardens.send(application::EditGardenPlantEvent{edited});
    return true;
}

} // namespace hortana::presentation
