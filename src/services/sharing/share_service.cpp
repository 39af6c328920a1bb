// The desktop share.
#include "services/sharing/share_service.h"

#include "domain/core/logger.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include <stdexcept>

namespace hortana::services {

QCoro::Task<> shareOrLog(std::function<ShareService *()> shares, ShareRequest request, QString what)
{
    try {
        ShareService *share = shares ? shares() : nullptr;
        if (!share)
            throw std::runtime_error("no share is registered");
        co_await share->share(std::move(request));
    } catch (const std::exception &error) {
        domain::logger.debug(what + u" failed: "_qs + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> DesktopShareService::share(ShareRequest request)
{
    if (m_pending)
        finish();
    m_pending = std::move(request);
    // Offered on the next turn, once this share is waiting: a dialog that ends it at
    // once is then still heard.
    QMetaObject::invokeMethod(this, &DesktopShareService::requested, Qt::QueuedConnection);
    co_await qCoro(this, &DesktopShareService::finished);
}

void DesktopShareService::finish()
{
    if (!m_pending)
        return;
    m_pending.reset();
    emit finished();
}

bool DesktopShareService::saveFiles(const QStringList &files, const QString &folder, QString *error)
{
    const QDir target(folder);
    if (folder.isEmpty() || !target.exists()) {
        if (error)
            *error = u"no such folder: "_qs + folder;
        return false;
    }
    for (const QString &file : files) {
        const QFileInfo source(file);
        if (!source.isFile()) {
            if (error)
                *error = u"no such file: "_qs + file;
            return false;
        }
        const QString destination = target.filePath(source.fileName());
        // Saving into the folder the files already are in leaves them as they are.
        if (source.canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
            continue;
        QFile::remove(destination);
        if (!QFile::copy(file, destination)) {
            if (error)
                *error = u"cannot write "_qs + destination;
            return false;
        }
    }
    return true;
}

QUrl DesktopShareService::mailto(const QString &subject, const QString &body)
{
    QUrlQuery query;
    // Full encoding, so that "&", "=" and "+" in the texts stay part of them.
    query.addQueryItem(u"subject"_qs, QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    query.addQueryItem(u"body"_qs, QString::fromLatin1(QUrl::toPercentEncoding(body)));
    QUrl url;
    url.setScheme(u"mailto"_qs);
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

} // namespace hortana::services
