// What the bucket "plant-images" holds for one plant, folder by folder.
#pragma once

#include <QCoroTask>

#include <QList>
#include <QString>
#include <QStringList>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

// The German label of a category folder; any other name is its own label.
[[nodiscard]] QString plantImageCategoryLabel(const QString &folder);
// The nine image categories, "image_user" first: each is a folder under a plant's id and
// the column of table plants naming that folder's files.
[[nodiscard]] const QStringList &plantImageCategoryKeys();
[[nodiscard]] bool isPlantImageCategory(const QString &key);
// "<plant>_<key>_<ms>.jpg".
[[nodiscard]] QString plantPhotoName(qint64 plantId, const QString &key, qint64 ms);

struct PlantStorageFolder final
{
    QString name;
    // Sorted ascending, without ".emptyFolder" placeholders.
    QStringList files;

    [[nodiscard]] int count() const { return int(files.size()); }
    [[nodiscard]] QString label() const { return plantImageCategoryLabel(name); }
    bool operator==(const PlantStorageFolder &) const = default;
};

struct PlantStorageOverview final
{
    // Sorted by folder name.
    QList<PlantStorageFolder> folders;

    [[nodiscard]] int totalFiles() const;
    [[nodiscard]] int folderCount() const { return int(folders.size()); }
    // Only empty folders count as none.
    [[nodiscard]] bool isEmpty() const { return totalFiles() == 0; }
    bool operator==(const PlantStorageOverview &) const = default;
};

class PlantStorageService final
{
public:
    explicit PlantStorageService(infrastructure::CloudService &cloud) : m_cloud(cloud) {}

    // A failure of the plant's own listing reaches the caller; a folder whose listing
    // fails stays in the overview with no files.
    [[nodiscard]] QCoro::Task<PlantStorageOverview> overviewFor(qint64 plantId);
    [[nodiscard]] QString publicUrl(qint64 plantId, const QString &folder, const QString &file) const;
    // Every file name of one category folder in the storage's order (by name), without the
    // placeholders, read 100 at a time; a failed listing throws.
    [[nodiscard]] QCoro::Task<QStringList> folderFiles(qint64 plantId, QString folder);

    static constexpr int listPageSize = 100;

private:
    [[nodiscard]] QCoro::Task<PlantStorageFolder> listFolder(qint64 plantId, QString folder);

    infrastructure::CloudService &m_cloud;
};

} // namespace hortana::services
