// Loading the PDFs' logo, banner and plant photos.
#include "services/pdf/pdf_asset_loader.h"

#include "domain/core/logger.h"
#include "services/photos/note_photo_downloads.h"

#include <QUrl>

namespace hortana::services::pdf {

namespace {

// Reads the two bundled pictures through a replaceable reader and fetches plant photos over the
// network. A missing bundled picture is logged as an error and returned as one, while a missing
// photo leaves only a debug line and an empty result.
std::expected<QByteArray, QString> loadLogged(const AssetReader &reader, const QString &path, const QString &failure)
{
    const std::optional<QByteArray> bytes = reader(path);
    // A file that opens but holds no bytes fails too, so a successful result is never empty.
    if (bytes && !bytes->isEmpty())
        return *bytes;
    const QString error = QStringLiteral("Cannot read ") + path;
    domain::logger.error(failure, error);
    return std::unexpected(error);
}

} // namespace

std::expected<QByteArray, QString> loadPdfLogo(const AssetReader &reader)
{
    return loadLogged(reader, QStringLiteral(":/assets/logos/Hortana_logo.png"), QStringLiteral("Failed to load PDF logo"));
}

std::expected<QByteArray, QString> loadPdfBanner(const AssetReader &reader)
{
    return loadLogged(reader, QStringLiteral(":/assets/logos/Hortana_banner1.png"),
                      QStringLiteral("Failed to load PDF banner"));
}

// `url` is held by value because the coroutine may outlive the caller's string; `network` is a
// reference and must live until the task ends.
QCoro::Task<std::optional<QByteArray>> loadPlantImage(QNetworkAccessManager &network, QString url, int timeoutMs)
{
    if (url.isEmpty())
        co_return std::nullopt;
    try {
        const HttpAnswer answer = co_await httpGet(network, QUrl(url), timeoutMs);
        if (answer.status == 200)
            co_return answer.body;
        qCDebug(domain::logExport) << "Plant image" << url << "answered" << answer.status;
    } catch (const std::exception &error) {
        qCDebug(domain::logExport) << "Plant image" << url << "failed:" << error.what();
    }
    co_return std::nullopt;
}

} // namespace hortana::services::pdf
