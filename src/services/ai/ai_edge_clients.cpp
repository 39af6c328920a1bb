// The AI and voice edge-function clients.
#include "services/ai/ai_edge_clients.h"

#include "infrastructure/cloud/cloud_service.h"

#include <QLocale>

namespace hortana::services {

namespace {

std::string base64(const QByteArray &bytes)
{
    return bytes.toBase64().toStdString();
}

} // namespace

QString currentLanguageCode(const QString &localeName)
{
    QString code = localeName.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    if (code == u"iw")
        return u"he"_qs;
    if (code == u"in")
        return u"id"_qs;
    if (code == u"ji")
        return u"yi"_qs;
    return code;
}

AiJson AiPlantSearchService::searchBody(const QString &query, const QString &lang,
                                        const std::optional<qint64> &frostZone, const std::optional<QString> &climate)
{
    AiJson body = AiJson::object();
    body["query"] = query.toStdString();
    body["lang"] = lang.toStdString();
    if (frostZone)
        body["frost_zone"] = *frostZone;
    if (climate && !climate->isEmpty())
        body["climate"] = climate->toStdString();
    return body;
}

AiJson AiPlantSearchService::transcribeBody(const QByteArray &audio, const QString &lang)
{
    AiJson body = AiJson::object();
    body["mode"] = "transcribe";
    body["audio_base64"] = base64(audio);
    body["mime"] = "audio/m4a";
    body["lang"] = lang.toStdString();
    return body;
}

QCoro::Task<AiSearchResult> AiPlantSearchService::search(QString query, QString lang, std::optional<qint64> frostZone,
                                                         std::optional<QString> climate)
{
    AiJson body = searchBody(query, lang, frostZone, climate);
    const infrastructure::FunctionResponse reply = co_await m_cloud.invokeFunction(u"ai-plant-search"_qs, body);
    co_return AiSearchResult::fromJson(readFunctionReply(u"ai-plant-search"_qs, reply.status, reply.data));
}

QCoro::Task<QString> AiPlantSearchService::transcribe(QByteArray audio, QString lang)
{
    AiJson body = transcribeBody(audio, lang);
    const infrastructure::FunctionResponse reply = co_await m_cloud.invokeFunction(u"ai-plant-search"_qs, body);
    co_return replyText(readFunctionReply(u"ai-plant-search transcribe"_qs, reply.status, reply.data), "transcript");
}

AiJson VoicePlantService::body(const QByteArray &audio, const QString &lang, const AiJson &labels)
{
    AiJson body = AiJson::object();
    body["audio_base64"] = base64(audio);
    body["mime"] = "audio/m4a";
    body["lang"] = lang.toStdString();
    body["labels"] = labels.is_object() ? labels : AiJson::object();
    return body;
}

QCoro::Task<VoicePlantResult> VoicePlantService::convert(QByteArray audio, QString lang, AiJson labels)
{
    AiJson request = body(audio, lang, labels);
    const infrastructure::FunctionResponse reply = co_await m_cloud.invokeFunction(u"add-plants-voice"_qs, request);
    const AiJson object = readFunctionReply(u"add-plants-voice"_qs, reply.status, reply.data);
    co_return VoicePlantResult{replyText(object, "transcript"), replyText(object, "structured")};
}

AiJson NoteVoiceService::body(const QByteArray &audio, const QString &lang)
{
    AiJson body = AiJson::object();
    body["audio_base64"] = base64(audio);
    body["mime"] = "audio/m4a";
    body["lang"] = lang.toStdString();
    return body;
}

QCoro::Task<NoteVoiceResult> NoteVoiceService::convert(QByteArray audio, QString lang)
{
    AiJson request = body(audio, lang);
    const infrastructure::FunctionResponse reply = co_await m_cloud.invokeFunction(u"note-voice"_qs, request);
    const AiJson object = readFunctionReply(u"note-voice"_qs, reply.status, reply.data);
    (void)replyText(object, "transcript");
    co_return NoteVoiceResult{replyText(object, "markdown")};
}

AiJson PruningAdvisorService::body(const PruningAdviceRequest &request)
{
    AiJson body = AiJson::object();
    const auto text = [](const std::optional<QString> &value) {
        return value ? AiJson(value->toStdString()) : AiJson(nullptr);
    };
    body["plant_latin"] = text(request.plantLatin);
    body["plant_common"] = text(request.plantCommon);
    body["age_years"] = request.ageYears ? AiJson(*request.ageYears) : AiJson(nullptr);
    body["season"] = request.season.toStdString();
    body["hardiness_zone"] = request.hardinessZone ? AiJson(*request.hardinessZone) : AiJson(nullptr);
    body["question"] = request.question.trimmed().toStdString();
    body["photo_base64"] = base64(request.photo);
    body["lang"] = request.lang.toStdString();
    body["want_image"] = request.wantImage;
    return body;
}

QCoro::Task<PruningAdviceResult> PruningAdvisorService::getAdvice(PruningAdviceRequest request)
{
    AiJson payload = body(request);
    const infrastructure::FunctionResponse reply = co_await m_cloud.invokeFunction(u"pruning-advisor"_qs, payload);
    co_return PruningAdviceResult::fromJson(readFunctionReply(u"pruning-advisor"_qs, reply.status, reply.data));
}

} // namespace hortana::services
