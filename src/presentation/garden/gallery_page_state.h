// The gallery of a list of pictures: the entries shown (an empty list shows one empty
// entry, the logo), the current index, dropping an entry, and making the current picture
// the cover of the gallery's garden.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
class KeyValueStore;
}

namespace hortana::presentation {

class GalleryPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Stored note-photo paths or addresses, as the route gives them.
    Q_PROPERTY(QStringList imageUrls READ imageUrls WRITE setImageUrls NOTIFY imagesChanged)
    Q_PROPERTY(int initialIndex READ currentIndex WRITE setInitialIndex NOTIFY currentIndexChanged)
    // The route's garden map ({"id", ...}); none shows pictures only.
    Q_PROPERTY(QVariantMap garden READ garden WRITE setGarden NOTIFY gardenChanged)
    Q_PROPERTY(QStringList images READ images NOTIFY imagesChanged)
    // What each entry shows: a signed or plain address, "" for the logo.
    Q_PROPERTY(QStringList sources READ sources NOTIFY sourcesChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool hasGarden READ hasGarden NOTIFY gardenChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY currentIndexChanged)
    Q_PROPERTY(bool canSetCover READ canSetCover NOTIFY currentIndexChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int signedSeconds = 3600;
    static constexpr auto coverPreferencePrefix = "garden_cover_";

    struct Backend
    {
        // Stores the cover path on the garden's cloud row; throws when the cloud refuses.
        std::function<QCoro::Task<void>(qint64 gardenId, QString path)> updateCover;
        // Stores the local preference; false when it could not be written.
        std::function<bool(const QString &key, const QString &value)> storePreference;
        // A signed address of a stored note-photo path; throws when it cannot be signed.
        std::function<QCoro::Task<QString>(QString path)> sign;
        std::function<void(const QString &message, const QString &error)> error;
        std::function<void(const QString &textKey, const QString &tone)> message;
    };

    explicit GalleryPageState(QObject *parent = nullptr);

    // The cover written to `cloud` and `preferences`, photos signed by `cloud`; messages go
    // to the app's snack bars.
    [[nodiscard]] static Backend cloudBackend(std::shared_ptr<infrastructure::CloudService> cloud,
                                              std::shared_ptr<infrastructure::KeyValueStore> preferences);

    static void install(std::optional<Backend> backend);

    [[nodiscard]] QStringList imageUrls() const { return m_given; }
    void setImageUrls(const QStringList &urls);
    void setInitialIndex(int index);
    [[nodiscard]] QVariantMap garden() const { return m_gardenMap; }
    void setGarden(const QVariantMap &garden);
    [[nodiscard]] QStringList images() const { return m_images; }
    [[nodiscard]] QStringList sources() const { return m_sources; }
    [[nodiscard]] int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    [[nodiscard]] bool hasGarden() const { return m_gardenId.has_value(); }
    [[nodiscard]] bool canDelete() const;
    [[nodiscard]] bool canSetCover() const;
    [[nodiscard]] bool busy() const { return m_busy; }

    Q_INVOKABLE void deleteCurrentImage();
    Q_INVOKABLE void setAsCover();
    [[nodiscard]] QCoro::Task<bool> storeCover();

signals:
    void imagesChanged();
    void sourcesChanged();
    void currentIndexChanged();
    void gardenChanged();
    void busyChanged();
    void coverStored(bool ok);

private:
    void resolveSources();
    friend QCoro::Task<> signEntry(QPointer<GalleryPageState> self, GalleryPageState::Backend backend, int generation,
                                   int index, QString path);

    Backend m_backend;
    QStringList m_given;
    QStringList m_images{QString()};
    QStringList m_sources{QString()};
    int m_current = 0;
    int m_generation = 0;
    QVariantMap m_gardenMap;
    std::optional<qint64> m_gardenId;
    bool m_busy = false;
};

} // namespace hortana::presentation
