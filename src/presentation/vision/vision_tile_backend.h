// What the garden page's vision tiles need of the app: the vision row, the signed-in and the
// support account, the message to the consultant and its automatic reply, the installation's
// links, and where messages and pages go. Tests install their own.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/result.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::presentation {

struct VisionTileBackend
{
    // The garden's row, nothing without one; throws when it cannot be read.
    std::function<QCoro::Task<std::optional<domain::Json>>(qint64 gardenId)> fetch;
    // Empty when nobody is signed in.
    std::function<QString()> userId;
    // Empty when the installation names none.
    std::function<QString()> supportUserId;
    // The garden as a message points at it; throws when it cannot be read.
    std::function<QCoro::Task<domain::Json>(qint64 gardenId)> gardenLink;
    // Stores one message from the signed-in user: conversation id, text, receiver, link.
    std::function<QCoro::Task<domain::UnitResult>(QString, QString, QString, std::optional<domain::Json>)> sendMessage;
    // Asks for the support account's reply: text, button label, booking link. Throws on failure.
    std::function<QCoro::Task<void>(QString, QString, QString)> requestAutoReply;
    std::function<QString()> bookingUrl;
    std::function<QString()> consultantUrl;
    std::function<void(const QString &address)> openUrl;
    // A destination as Destinations.activate takes it.
    std::function<void(const QVariantMap &)> navigate;
    std::function<void(const QString &text, const QString &tone, int durationMs)> snack;
    std::function<QString(const QString &key)> text;
    std::function<void(const QString &message, const QString &error)> logError;

    // The cloud's part over `cloud` (the row, the user, the garden, the message and the
    // reply); the rest is left empty.
    [[nodiscard]] static VisionTileBackend overCloud(std::shared_ptr<infrastructure::CloudService> cloud);
    // A test's backend; none: the app's again.
    static void install(std::optional<VisionTileBackend> backend);
    // The installed backend, else the app's.
    [[nodiscard]] static std::shared_ptr<const VisionTileBackend> current();
};

} // namespace hortana::presentation
