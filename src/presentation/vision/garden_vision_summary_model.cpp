// The vision summary on the garden page.
#include "presentation/vision/garden_vision_summary_model.h"

#include "domain/community/conversation_id_helper.h"
#include "domain/vision/garden_vision.h"
#include "presentation/vision/garden_vision_tile_model.h"
#include "presentation/vision/vision_message.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

namespace {

// Turns a stored vision row into the lists and sentences the garden page shows, and sends that
// vision to the support account as a message. setRow takes the row through jsonOf into m_summary,
// which the getters read, while translated texts come from m_backend. send checks for a user and a
// support account, builds the text and hands copies to the coroutine sendGardenVision, which can
// outlive the model. There the order is link, message, auto-reply: a failed link or auto-reply
// does not stop the sending, a failed message ends it.
domain::Json jsonOf(const QVariantMap &map)
{
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    // With exceptions turned off, text that does not parse gives a discarded value instead of a
    // throw.
    return domain::Json::parse(text.toStdString(), nullptr, false);
}

} // namespace

GardenVisionSummaryModel::GardenVisionSummaryModel(QObject *parent)
    : QObject(parent), m_backend(VisionTileBackend::current())
{
}

void GardenVisionSummaryModel::setGardenId(qint64 gardenId)
{
    if (m_gardenId == gardenId)
        return;
    m_gardenId = gardenId;
    emit gardenIdChanged();
}

void GardenVisionSummaryModel::setRow(const QVariantMap &row)
{
    m_row = row;
    // Parsed before the signal, because the properties that rowChanged notifies read m_summary.
    // There is no equality check, so setting the same row emits again.
    m_summary = domain::VisionSummary::fromRow(jsonOf(row));
    emit rowChanged();
}

QVariantList GardenVisionSummaryModel::weights() const
{
    QVariantList weights;
    // Labels and numbers are paired by index, so visionWeights and m_summary.weights must keep the
    // same order.
    for (std::size_t i = 0; i < domain::visionWeights.size(); ++i)
        weights.append(QVariantMap{{u"label"_qs, QString::fromLatin1(domain::visionWeights[i].label)},
                                   {u"value"_qs, m_summary.weights[i]}});
    return weights;
}

QStringList GardenVisionSummaryModel::scaleSentences() const
{
    QStringList sentences;
    for (std::size_t i = 0; i < domain::visionScales.size(); ++i)
        sentences.append(visionScaleSentence(m_backend->text, i, m_summary.scales[i]));
    return sentences;
}

QStringList GardenVisionSummaryModel::timeSentences() const
{
    return {visionTimeSentence(m_backend->text, true, m_summary.timeNow),
            visionTimeSentence(m_backend->text, false, m_summary.timeFuture)};
}

void GardenVisionSummaryModel::edit()
{
    const QString userId = m_backend->userId();
    if (!userId.isEmpty())
        m_backend->navigate(dragonDreamingDestination(m_gardenId, userId));
}

void GardenVisionSummaryModel::openConsultantPage()
{
    m_backend->openUrl(m_backend->consultantUrl());
}

void GardenVisionSummaryModel::send()
{
    const QString userId = m_backend->userId();
    if (userId.isEmpty())
        return;
    // Looked up after the sign-in check, so a signed-out user causes neither a log entry nor an
    // error snack.
    const QString supportId = m_backend->supportUserId();
    if (supportId.isEmpty()) {
        // A message to nobody would be lost without a word.
        m_backend->logError(u"Failed to send the vision: the installation names no support account"_qs, QString());
        m_backend->snack(m_backend->text(u"tDD_SEND_ERROR"_qs), u"error"_qs, 4000);
        return;
    }
    // In the language active now, whatever it is when the answer comes.
    const QString content = visionMessageText(m_backend->text, m_summary, m_gardenId);
    (void)sendGardenVision(this, m_backend, userId, supportId, m_gardenId, content);
}

// The model may be destroyed during a co_await, which turns self null, so self is tested before
// use. The shared backend and the by-value arguments stay valid without it.
QCoro::Task<> sendGardenVision(QPointer<GardenVisionSummaryModel> self, std::shared_ptr<const VisionTileBackend> backend,
                               QString userId, QString supportId, qint64 gardenId, QString content)
{
    const QString conversationId = domain::ConversationIdHelper::generate(userId, supportId);
    // Stays empty when gardenLink throws, and sendMessage is then called without a link.
    std::optional<domain::Json> link;
    try {
        link = co_await backend->gardenLink(gardenId);
    } catch (const std::exception &) {
        // The message goes without its garden; the user is not told.
    }
    const domain::UnitResult stored = co_await backend->sendMessage(conversationId, content, supportId, link);
    if (!stored) {
        // The error may be null, as it is when the backend has no cloud client; the log entry then
        // has an empty detail.
        backend->logError(u"Failed to send the vision message"_qs,
                          stored.error() ? stored.error()->toString() : QString());
        if (self)
            backend->snack(backend->text(u"tDD_SEND_ERROR"_qs), u"error"_qs, 4000);
        co_return;
    }
    // The message is stored by now, so a failure here is logged and the success snack still
    // follows.
    try {
        co_await backend->requestAutoReply(backend->text(u"tDD_AUTO_REPLY_TEXT"_qs),
                                           backend->text(u"tDD_AUTO_REPLY_BUTTON_LABEL"_qs), backend->bookingUrl());
    } catch (const std::exception &error) {
        backend->logError(u"Failed to send auto-reply: "_qs + QString::fromUtf8(error.what()), QString());
    }
    if (!self)
        co_return;
    backend->snack(backend->text(u"tDD_SEND_SUCCESS"_qs), u"plain"_qs, 4000);
    emit self->sent();
}

} // namespace hortana::presentation
