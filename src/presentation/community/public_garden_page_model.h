// The state of the full page of one public garden: the record handed over by the popup,
// else read for the route's garden id (one view counted when found); a garden that is
// not there, or a cloud that cannot be reached, leaves the page not found, and offline
// it says so.
#pragma once

#include "presentation/community/community_garden_opening.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class PublicGardenPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenIdChanged)
    // A PublicGardenWithUser already loaded; then nothing is read and no view counted.
    Q_PROPERTY(QVariant preloaded READ preloaded WRITE setPreloaded NOTIFY stateChanged)
    // "loading", "shown" or "notFound".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(QVariant garden READ garden NOTIFY stateChanged)

public:
    struct Sources
    {
        // The view count and the load (CommunityGardenOpening's).
        CommunityGardenOpening::Sources cloud;
        // Whether the cloud answers; asked only when no garden was found.
        std::function<QCoro::Task<bool>()> online;
    };

    explicit PublicGardenPageModel(QObject *parent = nullptr);
    // A test scene's cloud calls; none: the app's.
    static void install(std::optional<Sources> sources);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 gardenId);
    [[nodiscard]] QVariant preloaded() const { return m_preloaded; }
    void setPreloaded(const QVariant &preloaded);
    [[nodiscard]] QString state() const { return m_state; }
    [[nodiscard]] QVariant garden() const { return m_garden; }

signals:
    void gardenIdChanged();
    void stateChanged();
    // Not found while the cloud could not be reached.
    void offline();

private:
    void resolveOnce();
    friend QCoro::Task<> runPublicGardenResolve(QPointer<PublicGardenPageModel> self,
                                                std::shared_ptr<const Sources> sources, qint64 gardenId);

    std::shared_ptr<const Sources> m_sources;
    qint64 m_gardenId = 0;
    QVariant m_preloaded;
    QVariant m_garden;
    QString m_state = QStringLiteral("loading");
    bool m_started = false;
};

} // namespace hortana::presentation
