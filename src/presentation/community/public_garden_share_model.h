// What the share sheet of a public garden passes on: the garden's web link, copied to
// the clipboard or handed with the garden's name to the user's share.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::services {
class ShareService;
}

namespace hortana::presentation {

class PublicGardenShareModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY changed)
    Q_PROPERTY(QString gardenName READ gardenName WRITE setGardenName NOTIFY changed)
    // The web base address + "/publicgarden/" + the id.
    Q_PROPERTY(QString url READ url NOTIFY changed)

public:
    struct Backend
    {
        QString webBase;
        std::function<services::ShareService *()> shares;
        std::function<void(const QString &text)> copy;
    };

    explicit PublicGardenShareModel(QObject *parent = nullptr);
    // A test scene's web base, share and clipboard; none: the app's.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 gardenId);
    [[nodiscard]] QString gardenName() const { return m_gardenName; }
    void setGardenName(const QString &name);
    [[nodiscard]] QString url() const;
    // The garden's name, a line break and the link.
    [[nodiscard]] QString shareText() const;

    Q_INVOKABLE void copy() const;
    // Hands the text with the name as subject to the share; a failing share is only logged.
    Q_INVOKABLE void share();

signals:
    void changed();

private:
    std::shared_ptr<const Backend> m_backend;
    qint64 m_gardenId = 0;
    QString m_gardenName;
};

} // namespace hortana::presentation
