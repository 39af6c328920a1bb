// Identification and quota requests, and how each answer maps to a result or a failure.
#include "infrastructure/datasources/plant_identification/supabase_plantnet_api.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_function_error.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QLocale>

namespace hortana::infrastructure {

using domain::Json;

namespace {

// Being noreturn, it can end a branch of a function that must yield a value, as callIdentification
// and getQuota do, without a return after it.
[[noreturn]] void raiseUnable(const QString &message)
{
    throw PlantapiError(std::make_shared<const domain::UnableToIdentify>(message));
}

// The JSON type name of a value, as the quota failure names it.
QString typeName(const Json &value)
{
    return QString::fromUtf8(value.type_name());
}

// The decoded object of a JSON text; throws with the decoder's text otherwise.
Json decodeObject(const Json &text)
{
    // Callers check is_string first, since get would throw on another kind. Malformed text throws
    // the parser's own error; text such as "[1]" parses but is refused below as 'array'.
    Json decoded = Json::parse(text.get<std::string>());
    if (!decoded.is_object())
        throw std::runtime_error("type '" + std::string(decoded.type_name()) + "' is not a subtype of type 'Map'");
    return decoded;
}

// Shared by both ways a bad status arrives: thrown by the cloud call or returned in its response.
// The body is only logged, so the failure carries the status alone: 429 becomes ApiLimitExceeded,
// while 500 becomes UnableToIdentify with "Identification failed: 500".
[[noreturn]] void failedStatus(int status, const Json &body)
{
    domain::logger.error(u"Edge Function failed: %1"_qs.arg(status));
    domain::logger.error(u"Response body: "_qs + domain::jsonValueText(body));
    if (status == 429)
        throw PlantapiError(std::make_shared<const domain::ApiLimitExceeded>());
    raiseUnable(u"Identification failed: %1"_qs.arg(status));
}

} // namespace

namespace {

// "Kind: message", as the crash log names the failure.
std::string failureText(const domain::FailurePtr &failure)
{
    // The exception text is built inside PlantapiError's constructor, so a null failure gets a
    // fixed name here instead of being dereferenced.
    if (!failure)
        return "PlantapiFailure";
    // Only a PlantapiFailure has a message to append to its class name; another kind of failure
    // falls back to its toString.
    const auto *withMessage = dynamic_cast<const domain::PlantapiFailure *>(failure.get());
    const QString text = withMessage ? failure->className() + u": "_qs + withMessage->message() : failure->toString();
    return text.toStdString();
}

} // namespace

// The base class is initialised before the member, so failureText still reads the whole pointer;
// the move into m_failure comes afterwards.
PlantapiError::PlantapiError(domain::FailurePtr failure)
    : std::runtime_error(failureText(failure))
    , m_failure(std::move(failure))
{
}

SupabasePlantNETApi::SupabasePlantNETApi(CloudService &cloud, LanguageCode languageCode)
    : m_cloud(cloud)
    , m_languageCode(std::move(languageCode))
{
}

// Photos keep their order in "images", and an empty list gives an empty array rather than a
// missing key. Base64 makes the JPEG bytes valid JSON text, at about a third more size: 3000 bytes
// become 4000 characters.
Json SupabasePlantNETApi::requestBody(const QList<domain::IdentificationPhoto> &photos, const QString &userId,
                                      const QString &languageCode)
{
    Json images = Json::array();
    for (const domain::IdentificationPhoto &photo : photos) {
        Json image = Json::object();
        image["file"] = photo.jpeg.toBase64().toStdString();
        image["organ"] = photo.organ.toStdString();
        images.push_back(std::move(image));
    }
    Json body = Json::object();
    body["user_id"] = userId.toStdString();
    body["images"] = std::move(images);
    body["language_code"] = languageCode.toStdString();
    return body;
}

QCoro::Task<Json> SupabasePlantNETApi::identifyPlant(QList<domain::IdentificationPhoto> photos, QString userId)
{
    // Without a callback, the part of the locale name before the underscore is used: "de_DE" gives
    // "de", and a name with no underscore, such as "C", is sent whole.
    const QString language = m_languageCode ? m_languageCode() : QLocale::system().name().section(u'_', 0, 0);
    Json body = requestBody(photos, userId, language);
    // PlantapiError is itself a std::exception, so its handler must stay first. In the other order
    // a 429 would be rewrapped as UnableToIdentify and the caller could no longer tell that the
    // limit was reached.
    try {
        Json answer = co_await callIdentification(std::move(body));
        co_return answer;
    } catch (const PlantapiError &error) {
        domain::logger.fatal(u"Plant identification crash ❌ "_qs + QString::fromUtf8(error.what()));
        throw;
    } catch (const std::exception &error) {
        domain::logger.fatal(u"Plant identification crash ❌ "_qs + QString::fromUtf8(error.what()));
        // Failures of other kinds, such as a parse error from decodeObject, are turned into a
        // PlantapiError here, keeping their text after "Unexpected error: ".
        raiseUnable(u"Unexpected error: "_qs + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<Json> SupabasePlantNETApi::callIdentification(Json body)
{
    FunctionResponse response;
    try {
        response = co_await m_cloud.invokeFunction(QString::fromLatin1(FunctionName), std::move(body));
    } catch (const CloudFunctionError &error) {
        // What failedStatus throws inside this handler leaves the function at once and reaches
        // identifyPlant as a PlantapiError, so the checks below see only a response that was
        // really assigned.
        failedStatus(error.status(), error.details());
    }
    if (response.status != 200 && response.status != 201)
        failedStatus(response.status, response.data);
    if (response.data.is_null())
        raiseUnable(u"Empty response"_qs);
    if (response.data.is_object())
        co_return response.data;
    // The answer may also come as JSON text inside a string; it is decoded so that the caller gets
    // an object either way.
    if (response.data.is_string())
        co_return decodeObject(response.data);
    raiseUnable(u"Invalid response format"_qs);
}

QCoro::Task<domain::PlantnetQuota> SupabasePlantNETApi::getQuota()
{
    const Json answer = co_await m_cloud.rpc(u"get_plantnet_quota"_qs);
    // Filled from an object or from JSON text holding one. Null, a number or an array ends in
    // UnableToIdentify naming the kind received, for example "Invalid quota response: array".
    Json map;
    if (answer.is_object())
        map = answer;
    else if (answer.is_string())
        map = decodeObject(answer);
    else
        raiseUnable(u"Invalid quota response: "_qs + typeName(answer));
    // Read for its kind only: a role that is not text is a malformed answer.
    (void)domain::readOptText(map, "role");
    co_return domain::PlantnetQuota::fromJson(map);
}

} // namespace hortana::infrastructure
