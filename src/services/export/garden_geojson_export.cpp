// The GeoJSON export of a garden's plants.
#include "services/export/garden_geojson_export.h"

#include "domain/core/logger.h"
#include "services/export/file_export_helper.h"
#include "services/sharing/share_service.h"

namespace hortana::services {

using domain::GardenPlant;
using domain::Json;

namespace {

// Builds a GeoJSON collection from a garden's plants, writes it to a new file and offers that file
// for sharing. Each plant goes through feature, which either yields a complete feature or leaves
// the plant out; featureCollection gathers the results, and the coroutine serialises them before
// it touches the disk. Sharing comes last and depends on the written file, while the file does not
// depend on sharing.
template <typename T>
Json featureValue(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json featureText(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}

} // namespace

// Checks the geometry before building anything, so a plant is either exported whole or not at all.
std::optional<Json> GardenGeoJsonExport::feature(const GardenPlant &plant)
{
    const GardenPlant::Fields &f = plant.fields();
    if (!f.geoData || !f.geoData->is_object())
        return std::nullopt;
    const auto type = f.geoData->find("type");
    const auto coordinates = f.geoData->find("coordinates");
    // The type must be known to be a string before it is read as one below, since the conversion
    // throws for other kinds. Coordinates need only be present; their shape is not examined.
    if (type == f.geoData->end() || !type->is_string() || coordinates == f.geoData->end())
        return std::nullopt;
    const std::string kind = type->get<std::string>();
    if (kind != "Point" && kind != "LineString" && kind != "Polygon")
        return std::nullopt;

    // Each property is set for every plant, with null for a missing value, so all features carry
    // the same set of names and a GIS table gets uniform columns.
    Json properties = Json::object();
    properties["id"] = featureValue(f.id);
    properties["diameter"] = featureValue(f.diameter);
    properties["germYear"] = featureValue(f.germYear);
    properties["copies"] = f.copies;
    properties["isPlanted"] = f.isPlanted;
    properties["isHedge"] = f.isHedge;
    properties["hedgeLength"] = featureValue(f.hedgeLength);
    properties["sublayerPossible"] = f.sublayerPossible;
    properties["variant"] = featureText(f.variant);
    properties["name_latin"] = plant.plant().name_latin().toStdString();
    properties["name_common"] = plant.plant().name_common().toStdString();
    // Layer and status are written by name, not by enum number, so the file can be read without
    // this program's enums.
    properties["layer"] = f.layer ? Json(domain::PlantLayerExtension::name(*f.layer).toStdString()) : Json(nullptr);
    properties["plantStatus"] = domain::PlantStatusExtension::name(f.plantStatus).toStdString();

    // Built anew from type and coordinates, so further members of the stored geo data do not reach
    // the file.
    Json geometry = Json::object();
    geometry["type"] = kind;
    geometry["coordinates"] = *coordinates;
    Json result = Json::object();
    result["type"] = "Feature";
    result["geometry"] = std::move(geometry);
    result["properties"] = std::move(properties);
    return result;
}

Json GardenGeoJsonExport::featureCollection(const QList<GardenPlant> &plants)
{
    // Created explicitly as an array: with no exportable plant the file then holds "features": [],
    // where a default value would be null.
    Json features = Json::array();
    for (const GardenPlant &plant : plants) {
        if (std::optional<Json> one = feature(plant))
            features.push_back(std::move(*one));
    }
    Json collection = Json::object();
    collection["type"] = "FeatureCollection";
    collection["features"] = std::move(features);
    return collection;
}

QString GardenGeoJsonExport::fileNameFor(const QString &gardenName)
{
    // What Windows, macOS and Linux file systems refuse, so the file opens on any of them.
    static const QString notAllowed = u"/\\:*?\"<>|"_qs;
    QString name = gardenName;
    for (QChar &c : name) {
        // Characters are replaced one for one and runs are not merged: "Plot: East" becomes
        // "Plot__East_geodata.geojson".
        if (c.isSpace() || c.category() == QChar::Other_Control || notAllowed.contains(c))
            c = u'_';
    }
    return name + u"_geodata.geojson"_qs;
}

// Garden, plants and texts are taken by value, so the coroutine keeps its own copies while it is
// suspended. The screen and the share service are references and must outlive the task.
QCoro::Task<std::optional<QString>> exportGardenToGeoJSON(domain::Garden garden, QList<GardenPlant> plants,
                                                          QString documentsDir, ExportScreen &screen,
                                                          ShareService &shares, domain::TextLookup texts)
{
    // Without a lookup the key itself is shown, so messages are never blank for want of
    // translations.
    const auto text = [&texts](const QString &key) { return texts ? texts(key, {}) : key; };
    const auto fail = [&](const QString &error) {
        domain::logger.error(u"Error saving GeoJSON: "_qs + error);
        screen.showMessage({text(u"tERROR_WHILE_SAVING_FILE"_qs), MessageColor::red, 2000, {}, {}});
    };
    const std::string json = GardenGeoJsonExport::featureCollection(plants).dump();
    const QString folder = FileExportHelper::getExportFolder(documentsDir);
    const std::expected<QString, QString> written = FileExportHelper::writeNewFile(
        GardenGeoJsonExport::fileNameFor(garden.name()), folder, QByteArray::fromStdString(json));
    if (!written) {
        fail(written.error());
        co_return std::nullopt;
    }
    // Shown before sharing starts, so the user knows the path and can open the folder whatever
    // becomes of the sharing.
    screen.showMessage({text(u"tGEOJSON_SUCCESSFULLY_SAVED"_qs) + u": "_qs + *written, MessageColor::green,
                        std::nullopt, text(u"tOPEN"_qs), screen.folderAction(folder)});
    ShareRequest request;
    request.files = QStringList{*written};
    request.text = text(u"tGEOJSON_EXPORT_OF"_qs).replace(u"{garden}"_qs, garden.name());
    try {
        co_await shares.share(std::move(request));
    } catch (const std::exception &error) {
        // The file stays where the green message says.
        fail(QString::fromUtf8(error.what()));
    }
    // Also reached after failed sharing: a path means that the file was written, not that it was
    // shared.
    co_return *written;
}

} // namespace hortana::services
