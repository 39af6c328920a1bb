// Loading the photos of notes for our PDFs from wherever their paths point: a web address,
// a file in the app's own folders (never one elsewhere), an object of the private note
// photo bucket through a signed address, and for the garden report an app asset.
#pragma once

#include "services/pdf/pdf_asset_loader.h"
#include "services/pdf/pdf_fonts.h"
#include "services/photos/note_photo_downloads.h"

#include <QCoroTask>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace hortana::services {

inline constexpr qint64 kNotePhotoMaxBytes = 20 * 1024 * 1024;
// How long one photo's host may stay silent in a garden report.
inline constexpr int kReportPhotoTimeoutMs = 15000;

// Where note photos may come from.
struct NotePhotoSources
{
    QNetworkAccessManager *network = nullptr;
    // The only folders a local photo is read from (the app's data and temporary folders).
    QStringList localFolders;
    // Signed addresses of the private bucket "note-photo".
    SignUrl sign;
    // A host silent this long is given up, so one dead host cannot stall an export.
    int timeoutMs = pdf::kPlantImageTimeoutMs;
    // A larger photo is given up rather than held whole in memory.
    qint64 maxBytes = kNotePhotoMaxBytes;
};

// The body of a 200 answer to a GET of the web address `url`, none for any other status
// (logged) or without a network; a transport failure throws.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadWebNotePhoto(QUrl url, NotePhotoSources sources);

// The photo's bytes, none when it cannot be had: an http or https address (by its scheme)
// by GET; an absolute local path only inside `localFolders`; any other path as an object
// of the bucket "note-photo" through a signed address. Never throws.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadNotePhoto(QString path, NotePhotoSources sources);

// Who reads a photo for the garden report, which decides its diagnostic lines: the gallery
// logs no answer other than 200 and names the path of a failed load.
enum class ReportPhotoUse { collage, gallery };

// The garden report's order, which looks further: a local path that is not a file of the
// app's folders counts as a storage path, and a storage path whose signature is refused
// or whose answer is not 200 is read as an asset of `assets` (`reportAssetPath`). A
// transport error gives none. Never throws.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> loadReportNotePhoto(QString path, NotePhotoSources sources,
                                                                        pdf::AssetReader assets,
                                                                        ReportPhotoUse use = ReportPhotoUse::collage);

// `notePhotoForPrint` of the bytes on a `printPhotoPool` thread: decoding a phone photo takes
// tens of milliseconds, and the window goes on drawing meanwhile.
[[nodiscard]] QCoro::Task<std::optional<QByteArray>> notePhotoForPrintOffThread(QByteArray bytes);

// The resource path (":/assets/...") of an asset path under the app's "assets/" folder;
// none for one outside it or with a ".." part.
[[nodiscard]] std::optional<QString> reportAssetPath(const QString &path);

} // namespace hortana::services
