// Sharing through the mail program, and the clipboard.
#include "presentation/plant_details/share_service.h"

#include "app/platform/url_opener.h"
#include "domain/core/logger.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>
#include <QUrlQuery>

namespace hortana::presentation {

namespace {

// Hands a text to a replaceable sharer or, when none is installed, to the mail program through a
// mailto link. The sharer is one process-wide slot, so a replacement holds for every later share
// until it is set again. Failures end in the debug log, and exceptions derived from std::exception
// do not reach the caller.
ShareService::Sharer &sharer()
{
    static ShareService::Sharer installed;
    return installed;
}

} // namespace

void ShareService::setSharer(Sharer replacement)
{
    sharer() = std::move(replacement);
}

QString ShareService::mailtoFor(const QString &text, const QString &subject)
{
    QUrl mail(u"mailto:"_qs);
    QUrlQuery query;
    // Encoded before it enters the query, so that "salt & lime" becomes "salt%20%26%20lime" and
    // its ampersand does not start a new query item.
    query.addQueryItem(u"subject"_qs, QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    query.addQueryItem(u"body"_qs, QString::fromLatin1(QUrl::toPercentEncoding(text)));
    mail.setQuery(query);
    return mail.toString(QUrl::FullyEncoded);
}

void ShareService::share(const QString &text, const QString &subject)
{
    bool shared = false;
    try {
        // openUrlSafe answers with a value when it failed, so an empty answer counts as shared.
        shared = sharer() ? sharer()(text, subject) : !app::openUrlSafe(mailtoFor(text, subject)).has_value();
    } catch (const std::exception &error) {
        domain::logger.debug(u"Plant share failed: "_qs + QString::fromUtf8(error.what()));
        return;
    }
    if (!shared)
        domain::logger.debug(u"Plant share failed: no mail program took the link"_qs);
}

void ShareService::copy(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace hortana::presentation
