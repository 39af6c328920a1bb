// Downloads an RSS 2.0 feed over HTTP and reads its items. Throws on failure.
#include "infrastructure/datasources/feed/rss_feed_remote_data_source.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QXmlStreamReader>

#include <memory>
#include <stdexcept>

namespace hortana::infrastructure {

namespace {

// Gets a feed over the network and turns its body into item models. fetchFeed waits for the reply
// under its own deadline, sorts the outcome into timeout, failed request, wrong status or success,
// and passes body and content type to parseFeed. parseFeed settles how bytes become text, then
// readDocument walks rss, channel and item while readItem gathers the fields. Replies being waited
// for sit in a list shared by the object and its running fetches, through which the destructor
// aborts them.
QString charsetOf(const QString &contentType)
{
    // The value ends at a quote, semicolon or space, so both charset=utf-8 and charset="utf-8";
    // q=1 give utf-8.
    static const QRegularExpression charset(u"charset\\s*=\\s*\"?([^\";\\s]+)"_qs,
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(contentType);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The item's child elements this reader keeps; the reader stands on <item>.
RssFeedItemModel::RawItem readItem(QXmlStreamReader &xml)
{
    RssFeedItemModel::RawItem item;
    // The loop ends at the closing item tag only if each branch consumes its child element whole.
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        // name() drops the prefix, so without this test media:title would overwrite the plain
        // title.
        if (!xml.namespaceUri().isEmpty()) {
            xml.skipCurrentElement();
        } else if (name == u"title") {
            item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == u"link") {
            item.link = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == u"description") {
            item.description = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == u"pubDate") {
            item.pubDate = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else {
            xml.skipCurrentElement();
        }
    }
    return item;
}

QList<RssFeedItemModel> readDocument(QXmlStreamReader &xml)
{
    if (!xml.readNextStartElement() || xml.name() != u"rss")
        throw RssFeedFormatError("Not an RSS document");
    QList<RssFeedItemModel> items;
    // Tells a channel without items, which gives an empty list, from an rss element without a
    // channel, which is an error.
    bool sawChannel = false;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"channel") {
            xml.skipCurrentElement();
            continue;
        }
        sawChannel = true;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"item")
                items.append(RssFeedItemModel::fromRssItem(readItem(xml)));
            else
                xml.skipCurrentElement();
        }
    }
    // Broken XML ends the loops above just as a closing tag does; only this check turns it into a
    // failure, and the items read so far are dropped.
    if (xml.hasError())
        throw RssFeedFormatError("Invalid RSS document: " + xml.errorString().toStdString());
    if (!sawChannel)
        throw RssFeedFormatError("Not an RSS document: no channel");
    return items;
}

} // namespace

QList<RssFeedItemModel> RssFeedRemoteDataSource::parseFeed(const QByteArray &body, const QString &contentType)
{
    const QString charset = charsetOf(contentType);
    if (charset.isEmpty()) {
        // The document's own declaration decides; without one XML is UTF-8.
        QXmlStreamReader xml(body);
        return readDocument(xml);
    }
    QStringDecoder decoder(charset.toUtf8().constData());
    if (!decoder.isValid())
        throw RssFeedFormatError("Unsupported feed charset: " + charset.toStdString());
    const QString text = decoder.decode(body);
    // A reader given a string takes it as already decoded, so the HTTP charset wins over the XML
    // declaration.
    QXmlStreamReader xml(text);
    return readDocument(xml);
}

RssFeedRemoteDataSource::~RssFeedRemoteDataSource()
{
    // Aborting resumes the fetch at once, which takes its reply off the list.
    const QList<QPointer<QNetworkReply>> waiting = *m_waiting;
    for (const QPointer<QNetworkReply> &reply : waiting) {
        if (reply)
            reply->abort();
    }
}

QCoro::Task<QList<RssFeedItemModel>> RssFeedRemoteDataSource::fetchFeed(QString feedUrl)
{
    QNetworkRequest request{QUrl(feedUrl)};
    // The coroutine can resume inside the reply's own finished signal, so the reply must not be
    // deleted on the spot.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(m_network.get(request),
                                                                   [](QNetworkReply *r) { r->deleteLater(); });
    // Our own timer, so that a timeout is told apart from a request aborted for another reason.
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QNetworkReply *pending = reply.get();
    QObject::connect(&deadline, &QTimer::timeout, pending, [&timedOut, pending] {
        // Set before the abort, because abort can resume the fetch at once and the flag is read
        // there.
        timedOut = true;
        pending->abort();
    });
    deadline.start(m_timeout);
    // A copy of the shared pointer keeps the list alive for removeAll below even when the data
    // source is being destroyed; from here on no member is touched.
    const std::shared_ptr<QList<QPointer<QNetworkReply>>> waiting = m_waiting;
    waiting->append(pending);
    co_await pending;
    waiting->removeAll(pending);
    deadline.stop();
    if (timedOut || reply->error() == QNetworkReply::TimeoutError)
        throw RssFeedTimeoutError("Request timed out");
    // The attribute is missing when no HTTP answer came. A 404 has one and goes on to the status
    // check.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw RssFeedRequestError(reply->errorString().toStdString());
    if (status.toInt() != 200)
        throw std::runtime_error("Failed to load RSS feed: " + std::to_string(status.toInt()));
    const QByteArray body = reply->readAll();
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    co_return parseFeed(body, contentType);
}

} // namespace hortana::infrastructure
