// The shared-content stream and the share's form on the single-instance socket.
#include "app/deeplinks/share_intent_service.h"

#include "domain/core/logger.h"

#include <QDir>
#include <QFileInfo>

#include <nlohmann/json.hpp>

namespace hortana::app {

namespace {

const QByteArray SharePrefix("share ");

// Only absolute paths of existing regular files get through.
QStringList existingFiles(const QStringList &paths, const QString &workingDir)
{
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(QDir(workingDir).absoluteFilePath(path));
        if (info.isFile())
            files.append(info.absoluteFilePath());
        else
            domain::logger.error(u"Dropped a shared file that does not exist"_qs, path);
    }
    return files;
}

} // namespace

std::optional<SharedIntentPayload> SharedIntentPayload::fromArguments(const QString &text, const QStringList &files,
                                                                      const QString &workingDir)
{
    SharedIntentPayload payload{text, existingFiles(files, workingDir)};
    if (payload.isEmpty())
        return std::nullopt;
    return payload;
}

QByteArray SharedIntentPayload::toMessage() const
{
    nlohmann::ordered_json object{{"text", text.toStdString()}, {"files", nlohmann::ordered_json::array()}};
    for (const QString &file : files)
        object["files"].push_back(file.toStdString());
    // Base64 keeps line ends of the text off the line-based socket.
    return SharePrefix + QByteArray::fromStdString(object.dump()).toBase64();
}

std::optional<SharedIntentPayload> SharedIntentPayload::fromMessage(const QByteArray &line)
{
    if (!line.startsWith(SharePrefix))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(line.mid(SharePrefix.size()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const auto object = nlohmann::ordered_json::parse(decoded.decoded.toStdString(), nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    QString text;
    if (const auto it = object.find("text"); it != object.end() && it->is_string())
        text = QString::fromStdString(it->get<std::string>());
    QStringList paths;
    if (const auto it = object.find("files"); it != object.end() && it->is_array()) {
        for (const auto &value : *it) {
            // A relative path means nothing in another process's folder.
            if (value.is_string() && QDir::isAbsolutePath(QString::fromStdString(value.get<std::string>())))
                paths.append(QString::fromStdString(value.get<std::string>()));
        }
    }
    SharedIntentPayload payload{text, existingFiles(paths, QDir::rootPath())};
    if (payload.isEmpty())
        return std::nullopt;
    return payload;
}

ShareIntentService &ShareIntentService::instance()
{
    static auto *service = new ShareIntentService();
    return *service;
}

std::optional<SharedIntentPayload> ShareIntentService::takeLaunchPayload()
{
    return std::exchange(m_launch, std::nullopt);
}

void ShareIntentService::publish(const SharedIntentPayload &payload)
{
    if (!payload.isEmpty())
        emit received(payload);
}

} // namespace hortana::app
