// Loading note photos for our PDFs.
#include "services/export/note_photo_loader.h"

#include "domain/core/logger.h"
#include "services/export/plant_profile_notes.h"
#include "services/export/print_photo_pool.h"
#include "services/photos/local_files.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace hortana::services {

namespace {

// The body of a 200 answer, none for any other status (logged only when `logStatus`).
QCoro::Task<std::optional<QByteArray>> loadWeb(QUrl url, NotePhotoSources sources, bool logStatus)
{
    // No network is an ordinary "none", while an exception from httpGet passes through to whoever
    // awaits this task.
    if (!sources.network)
        co_return std::nullopt;
    const HttpAnswer answer = co_await httpGet(*sources.network, url, sources.timeoutMs, sources.maxBytes);
    if (answer.status == 200)
        co_return answer.body;
    if (logStatus)
        qCDebug(domain::logExport).noquote()
            << u"Note photo http "_qs + url.toString() + u" → "_qs + QString::number(answer.status);
    co_return std::nullopt;
}

// The one walk of both orders; `assets` set is the garden report's.
QCoro::Task<std::optional<QByteArray>> loadInOrder(QString path, NotePhotoSources sources,
                                                   std::optional<pdf::AssetReader> assets, ReportPhotoUse use)
{
    if (path.isEmpty())
        co_return std::nullopt;
    // What counts is that the optional is set, not that the reader in it can be called; an empty
    // reader still selects the report's order and is tested further down.
    const bool report = assets.has_value();
    try {
        const QUrl url(path, QUrl::StrictMode);
        // A web address ends the walk here whatever the answer: it is never tried as a bucket path
        // or as an asset, even for the report.
        if (isHttpAddress(url))
            co_return co_await loadWeb(url, sources, use != ReportPhotoUse::gallery);
        const QString local = url.isLocalFile() ? url.toLocalFile() : path;
        if (url.isLocalFile() || QDir::isAbsolutePath(local)) {
            // A synced note may name any file: only the app's own folders are read.
            const bool own = std::any_of(sources.localFolders.cbegin(), sources.localFolders.cend(),
                                         [&local](const QString &folder) { return isInsideFolder(local, folder); });
            // The folder test comes first, so the disk is not even asked whether a file outside
            // the app's folders exists.
            if (own && QFileInfo(local).isFile()) {
                QFile file(local);
                // A file that exists but cannot be opened goes to the outer catch, which logs the
                // reason and gives none; the bucket is not tried for it.
                if (!file.open(QIODevice::ReadOnly))
                    throw std::runtime_error(file.errorString().toStdString());
                co_return file.readAll();
            }
            // The plain order stops here, with a warning only for a path outside the folders; a
            // file missing inside them gives none silently. The report's order falls through and
            // uses the unchanged `path` as a storage path.
            if (!report) {
                if (!own)
                    qCWarning(domain::logExport) << "Note photo outside the app's folders is not read:" << local;
                co_return std::nullopt;
            }
        }
        // Without a signer or a network the bucket is skipped, and the report goes straight on to
        // its assets.
        if (sources.sign && sources.network) {
            QString signedUrl;
            // This inner try keeps a refused signature from ending the walk: the outer catch would
            // return none before the assets are looked at.
            try {
                // Named before the call: a temporary handed to a coroutine does not survive GCC 12.
                QString bucket = u"note-photo"_qs;
                signedUrl = co_await sources.sign(std::move(bucket), path, 3600);
            } catch (const std::exception &error) {
                qCDebug(domain::logExport).noquote()
                    << u"Note photo supabase "_qs + path + u" not signed: "_qs + QString::fromUtf8(error.what());
            }
            if (!signedUrl.isEmpty()) {
                QUrl signedAddress(signedUrl);
                // This call stands outside the inner try, so a transport error ends the walk in
                // the outer catch, while an answer such as 404 falls through to the assets.
                const HttpAnswer answer =
                    co_await httpGet(*sources.network, std::move(signedAddress), sources.timeoutMs, sources.maxBytes);
                if (answer.status == 200)
                    co_return answer.body;
                // The path, not the signed address: its token is a secret.
                qCDebug(domain::logExport).noquote()
                    << u"Note photo supabase "_qs + path + u" → "_qs + QString::number(answer.status);
            }
        }
    } catch (const std::exception &error) {
        const QString reason = QString::fromUtf8(error.what());
        if (use == ReportPhotoUse::gallery)
            qCDebug(domain::logExport).noquote() << u"Note photo load failed for "_qs + path + u": "_qs + reason;
        else
            qCDebug(domain::logExport).noquote()
                << (report ? u"Header collage photo load failed: "_qs : u"Note photo load failed: "_qs) + path + u" ("_qs
                       + reason + u')';
        co_return std::nullopt;
    }
    // Only paths that gave neither a photo nor an error above get here; the plain order has no
    // further place to look.
    if (!report || !*assets)
        co_return std::nullopt;
    const std::optional<QString> resource = reportAssetPath(path);
    if (!resource)
        co_return std::nullopt;
    std::optional<QByteArray> bytes = (*assets)(*resource);
    // An empty asset counts as no photo, so callers never receive zero bytes from this step.
    if (bytes && bytes->isEmpty())
        co_return std::nullopt;
    co_return bytes;
}

} // namespace

// No coroutine itself: it hands on loadWeb's task, and a transport failure is thrown where the
// caller awaits it.
QCoro::Task<std::optional<QByteArray>> loadWebNotePhoto(QUrl url, NotePhotoSources sources)
{
    return loadWeb(std::move(url), std::move(sources), true);
}

// Named before the calls: a temporary handed to a coroutine does not survive GCC 12.
QCoro::Task<std::optional<QByteArray>> loadNotePhoto(QString path, NotePhotoSources sources)
{
    // Left unset, this selects the plain order, without the fall-through to storage paths and
    // assets.
    std::optional<pdf::AssetReader> noAssets;
    return loadInOrder(std::move(path), std::move(sources), std::move(noAssets), ReportPhotoUse::collage);
}

QCoro::Task<std::optional<QByteArray>> loadReportNotePhoto(QString path, NotePhotoSources sources,
                                                           pdf::AssetReader assets, ReportPhotoUse use)
{
    // Always set, even around an empty reader, so the report's order holds in either case.
    std::optional<pdf::AssetReader> reader(std::move(assets));
    return loadInOrder(std::move(path), std::move(sources), std::move(reader), use);
}

QCoro::Task<std::optional<QByteArray>> notePhotoForPrintOffThread(QByteArray bytes)
{
    // The job owns its bytes and so needs nothing from this coroutine's frame while it runs on the
    // pool.
    QFuture<std::optional<QByteArray>> printing =
        QtConcurrent::run(&printPhotoPool(), [bytes = std::move(bytes)] { return notePhotoForPrint(bytes); });
    co_return co_await printing;
}

std::optional<QString> reportAssetPath(const QString &path)
{
    QString relative = path;
    if (relative.startsWith(u":/"_qs))
        relative = relative.mid(2);
    // This must follow the removal of ":/", whose colon would be refused. A second slash is caught
    // as well: "://x" is "/x" by now.
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(u'\\') || relative.contains(u':'))
        return std::nullopt;
    const QStringList parts = relative.split(u'/');
    // Whole parts are compared, so "assets/a..b.png" passes while "assets/../x" and
    // "assetsx/a.png" do not. A bare "assets" has one part and is refused.
    if (parts.contains(u".."_qs) || parts.size() < 2 || parts.first() != u"assets"_qs)
        return std::nullopt;
    // With ".." ruled out, cleaning can only tidy the path, never climb: "assets//a/./b.png" gives
    // ":/assets/a/b.png".
    return u":/"_qs + QDir::cleanPath(relative);
}

} // namespace hortana::services
