// The app's share dialog's view of the desktop share: the shared text, subject and files,
// and what the user can do with them (copy the text, save the files to a folder, which
// then opens, write an e-mail); closing the dialog ends the share.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::services {
class DesktopShareService;
}

namespace hortana::presentation {

class ShareSheet final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString subject READ subject NOTIFY changed)
    Q_PROPERTY(QStringList fileNames READ fileNames NOTIFY changed)
    // Where the files went last; empty before.
    Q_PROPERTY(QString savedFolder READ savedFolder NOTIFY changed)

public:
    struct Backend
    {
        // The folder the user picks; none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>()> pickFolder;
        std::function<void(const QUrl &url)> openUrl;
        std::function<void(const QString &text)> copy;
    };

    static ShareSheet *create(QQmlEngine *, QJSEngine *);
    ~ShareSheet() override;

    // A test scene's share service and desktop; none: the app's again (for sheets made later).
    static void install(std::shared_ptr<services::DesktopShareService> service, std::optional<Backend> backend);

    [[nodiscard]] bool active() const;
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString subject() const;
    [[nodiscard]] QStringList fileNames() const;
    [[nodiscard]] QString savedFolder() const { return m_savedFolder; }

    Q_INVOKABLE void copyText() const;
    // Asks for a folder, copies the files there and opens it; `saved` tells how it went and
    // where they went.
    Q_INVOKABLE void saveFiles();
    Q_INVOKABLE void sendMail() const;
    Q_INVOKABLE void close();

signals:
    void changed();
    void requested();
    void saved(bool ok, const QString &folder);

private:
    ShareSheet(std::shared_ptr<services::DesktopShareService> service, Backend backend);
    friend QCoro::Task<> saveInto(QPointer<ShareSheet> self, Backend backend);

    std::shared_ptr<services::DesktopShareService> m_service;
    Backend m_backend;
    QString m_savedFolder;
};

} // namespace hortana::presentation
