// The administrators' photo upload of a catalogue plant: picked photos, each given one of
// the eight image categories, compressed and uploaded into the plant's category folders of
// the bucket "plant-images", after which the plant's image columns name every photo of the
// folders that received one.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

struct PlantImageCategory final
{
    QString key;
    QString labelKey;
};

// The eight categories in the order of every list and of the folder preparation.
[[nodiscard]] const QList<PlantImageCategory> &plantImageCategories();
// The stamp of the next photo: now, or one past the previous one when the clock has not
// moved on, so that no two photos of a run share a name.
[[nodiscard]] qint64 nextPhotoStamp(qint64 now, std::optional<qint64> previous);
// The local file's name after the last slash or backslash.
[[nodiscard]] QString pickedFileName(const QString &path);

struct AdminUploadBackend final
{
    std::shared_ptr<infrastructure::CloudService> cloud;
    // A compressed copy of the file (1024 px, 350 KB), none when compression gave no file.
    std::function<std::optional<QString>(const QString &)> compress;
    std::function<qint64()> nowMs;

    // The installed backend, else the app's.
    [[nodiscard]] static AdminUploadBackend current();
    static void install(std::optional<AdminUploadBackend> backend);
};

class AdminPlantImageUploadModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The catalogue plant's map.
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    Q_PROPERTY(QString plantName READ plantName NOTIFY plantChanged)
    // {path, url, category} in the order picked.
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    // {key, labelKey}.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
    // The status as a translation key with its named arguments; empty before the upload.
    Q_PROPERTY(QString statusKey READ statusKey NOTIFY statusChanged)
    Q_PROPERTY(QVariantMap statusArgs READ statusArgs NOTIFY statusChanged)

public:
    static constexpr auto bucket = "plant-images";
    static constexpr auto placeholderName = ".emptyFolderPlaceholder";

    explicit AdminPlantImageUploadModel(QObject *parent = nullptr);

    [[nodiscard]] QVariant plant() const { return m_plant; }
    void setPlant(const QVariant &plant);
    [[nodiscard]] QString plantName() const { return m_plantName; }
    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] int count() const { return int(m_items.size()); }
    [[nodiscard]] static QVariantList categories();
    [[nodiscard]] bool uploading() const { return m_uploading; }
    [[nodiscard]] QString statusKey() const { return m_statusKey; }
    [[nodiscard]] QVariantMap statusArgs() const { return m_statusArgs; }

    // Appends picked files (paths or file URLs) as "image_card"; ignored while uploading.
    Q_INVOKABLE void addPicked(const QVariantList &files);
    // A cleared or unknown category is ignored.
    Q_INVOKABLE void setCategory(int index, const QString &key);
    Q_INVOKABLE void removeAt(int index);
    // Once, with at least one item: answers with finished().
    Q_INVOKABLE void startUpload();
    // A picker's failure, logged.
    Q_INVOKABLE static void pickFailed(const QString &source, const QString &error);

signals:
    void plantChanged();
    void itemsChanged();
    void uploadingChanged();
    void statusChanged();
    // The run ended: `ok` photos uploaded, `failed` refused.
    void finished(int ok, int failed);

private:
    struct Item
    {
        QString path;
        QString category;
    };
    void setStatus(const QString &key, const QVariantMap &args = {});
    friend QCoro::Task<> runUpload(QPointer<AdminPlantImageUploadModel> self, AdminUploadBackend backend,
                                   qint64 plantId, QList<Item> items);

    QVariant m_plant;
    QString m_plantName;
    qint64 m_plantId = 0;
    QList<Item> m_items;
    bool m_uploading = false;
    QString m_statusKey;
    QVariantMap m_statusArgs;
};

// Rewrites the plant's image columns of `keys` (in that order) from their folders: one
// update naming each listed folder's photos (null for none); a folder whose listing fails
// is left out, a failed update logged.
QCoro::Task<> syncPlantsTable(infrastructure::CloudService &cloud, qint64 plantId, QStringList keys);

} // namespace hortana::presentation
