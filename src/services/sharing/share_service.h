// Handing files and a text to the user's share: the one way a screen shares. Linux has
// no share sheet, so the desktop form shows its request in the app's share dialog, which
// copies the text, saves the files to a folder the user picks and offers an e-mail.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace hortana::services {

struct ShareRequest
{
    // Absolute paths.
    QStringList files;
    QString text;
    QString subject;
    bool operator==(const ShareRequest &) const = default;
};

class ShareService
{
public:
    virtual ~ShareService() = default;
    // Completes when the user has ended the share; throws when it cannot be offered.
    [[nodiscard]] virtual QCoro::Task<void> share(ShareRequest request) = 0;
};

// Offers `request` through the share `shares` gives when it completes; a share that
// is missing or cannot be offered is written to the debug log under `what`. The
// caller's `shares` keeps what it captured alive until the share has ended.
QCoro::Task<> shareOrLog(std::function<ShareService *()> shares, ShareRequest request, QString what);

class DesktopShareService final : public QObject, public ShareService
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Ends a share still open, then offers this one through `requested`.
    [[nodiscard]] QCoro::Task<void> share(ShareRequest request) override;

    // The share the dialog shows; none while nothing is shared.
    [[nodiscard]] const std::optional<ShareRequest> &pending() const { return m_pending; }
    // The dialog was closed: the waiting share completes.
    void finish();

    // Copies the files into `folder`, replacing files of the same name; false with
    // `error` set when one cannot be copied.
    [[nodiscard]] static bool saveFiles(const QStringList &files, const QString &folder, QString *error = nullptr);
    // "mailto:?subject=...&body=...", every part percent-encoded.
    [[nodiscard]] static QUrl mailto(const QString &subject, const QString &body);

signals:
    void requested();
    void finished();

private:
    std::optional<ShareRequest> m_pending;
};

} // namespace hortana::services
