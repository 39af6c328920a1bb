// Content shared into the app: this desktop has no platform share intent, so
// a text or files handed to a later start of the app (its --share-text and
// --share-file options) travel over the single-instance socket and are
// published here, on one process-wide stream.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <optional>

namespace hortana::app {

struct SharedIntentPayload
{
    QString text;
    // Absolute paths of existing files.
    QStringList files;

    [[nodiscard]] bool isEmpty() const { return text.isEmpty() && files.isEmpty(); }
    friend bool operator==(const SharedIntentPayload &, const SharedIntentPayload &) = default;

    // The payload of the command-line options; nothing when neither was given. Relative
    // paths are taken from `workingDir`; files that do not exist are dropped (and logged).
    [[nodiscard]] static std::optional<SharedIntentPayload> fromArguments(const QString &text, const QStringList &files,
                                                                          const QString &workingDir);
    // Its form on the single-instance socket (one line without the line end) and back;
    // nothing for a line that is no share or names no existing file nor text.
    [[nodiscard]] QByteArray toMessage() const;
    [[nodiscard]] static std::optional<SharedIntentPayload> fromMessage(const QByteArray &line);
};

class ShareIntentService final : public QObject
{
    Q_OBJECT

public:
    static ShareIntentService &instance();

    // A share the app was started with waits for the first listener.
    void setLaunchPayload(std::optional<SharedIntentPayload> payload) { m_launch = std::move(payload); }
    [[nodiscard]] std::optional<SharedIntentPayload> takeLaunchPayload();

    void publish(const SharedIntentPayload &payload);

signals:
    void received(const hortana::app::SharedIntentPayload &payload);

private:
    using QObject::QObject;
    std::optional<SharedIntentPayload> m_launch;
};

} // namespace hortana::app
