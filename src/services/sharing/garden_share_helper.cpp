// Sharing a garden.
#include "services/sharing/garden_share_helper.h"

#include "domain/core/logger.h"
#include "services/sharing/garden_share_text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace hortana::services {

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier file as it was. A short write counts as a failure too.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

} // namespace

std::optional<QString> GardenShareHelper::firstPhotoPath(const QList<domain::Note> &notes, qint64 gardenId)
{
    // A note stores its garden id as text, so the number is converted once and compared as text: 7
    // matches "7" but not "07".
    const QString id = QString::number(gardenId);
    for (const domain::Note &note : notes) {
        if (note.gardenId != id)
            continue;
        for (const domain::NotePhoto &photo : note.photos) {
            // A photo without a stored path is passed over, and the search goes on through this
            // note and the following ones.
            if (!photo.photoPath.isEmpty())
                return photo.photoPath;
        }
    }
    return std::nullopt;
}

std::optional<QString> GardenShareHelper::privateFolder(const QString &base, const QString &name)
{
    if (base.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString path = QDir(base).filePath(name);
    // mkpath also succeeds when the folder already exists, so later shares reuse it.
    if (!QDir().mkpath(path))
        return std::nullopt;
    // The rights are set on each call, also for an existing folder. The execute right is what lets
    // the owner enter a folder on Unix systems.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return std::nullopt;
    return path;
}

// The network manager is held by reference across both waits and must outlive the task. Failures
// end in an empty result, not an exception, so the caller can fall back to the logo.
QCoro::Task<std::optional<QByteArray>> GardenShareHelper::downloadSigned(SignUrl sign, QNetworkAccessManager &network,
                                                                        QString path)
{
    try {
        // The signature is requested for 600 seconds, well beyond the 15 second limit of the
        // download that follows.
        const QString url = co_await sign(QString::fromLatin1(photoBucket), path, signedSeconds);
        const HttpAnswer answer = co_await httpGet(network, QUrl(url), photoTimeoutMs);
        if (answer.status == 200)
            co_return answer.body;
        domain::logger.debug(u"⚠️ Garden photo answered %1, sharing the logo"_qs.arg(answer.status));
    } catch (const std::exception &error) {
        domain::logger.debug(u"⚠️ Garden photo not fetched, sharing the logo: "_qs + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> GardenShareHelper::shareGarden(domain::Garden garden) const
{
    try {
        // Awaiting inside the try block is what brings the exceptions of share() here. This helper
        // has to stay alive until then, as both coroutines use its members.
        co_await share(std::move(garden));
    } catch (const std::exception &error) {
        domain::logger.error(u"❌ Sharing the garden failed"_qs, QString::fromUtf8(error.what()));
        if (m_deps.failed)
            m_deps.failed(m_deps.translate(u"tSHARE_FAILED"_qs));
    }
}

QCoro::Task<void> GardenShareHelper::share(domain::Garden garden) const
{
    const std::optional<QString> folder = m_deps.folder ? m_deps.folder() : std::nullopt;
    // Each throw in this method reaches the user as the single failure text of shareGarden(); the
    // wording here goes to the log.
    if (!folder)
        throw std::runtime_error("no private folder for shared files");
    ShareRequest request;
    request.text = GardenShareText::summary(garden, m_deps.translate, m_deps.webAddress);
    request.subject = m_deps.translate(u"tSHARE_SUBJECT"_qs);
    const QString summaryPath = QDir(*folder).filePath(QString::fromLatin1(summaryFileName));
    const QString imagePath = QDir(*folder).filePath(QString::fromLatin1(imageFileName));
    // Both file names are fixed, so a new share overwrites the files of the previous one.
    writeFile(summaryPath, request.text.toUtf8());

    std::optional<QString> photo;
    // Notes that are not loaded or a garden without an id mean no photo, which is not an error:
    // the fallback picture is used.
    if (const std::optional<QList<domain::Note>> notes = m_deps.loadedNotes ? m_deps.loadedNotes() : std::nullopt;
        notes && garden.id())
        photo = firstPhotoPath(*notes, *garden.id());
    std::optional<QByteArray> bytes;
    if (photo && m_deps.downloadPhoto)
        bytes = co_await m_deps.downloadPhoto(*photo);
    // An empty body is treated like a failed download. After this line bytes holds a value,
    // possibly an empty one, so it can be dereferenced below.
    if (!bytes || bytes->isEmpty())
        bytes = m_deps.placeholder ? m_deps.placeholder() : QByteArray();
    if (bytes->isEmpty())
        throw std::runtime_error("the fallback picture is missing");
    writeFile(imagePath, *bytes);

    if (!m_deps.share)
        throw std::runtime_error("no share service");
    // The picture comes first and the summary second; the same summary also travels as the text of
    // the request.
    request.files.append(imagePath);
    request.files.append(summaryPath);
    co_await m_deps.share(std::move(request));
}

} // namespace hortana::services
