// The client book's values as its screens hand them around.
#include "presentation/clients/client_book_values.h"

#include "app/i18n/locale_format.h"
#include "infrastructure/cloud/cloud_service.h"
#include "services/text/locale_format.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

using Json = nlohmann::ordered_json;

// Qt and nlohmann share no value type, so the row travels as JSON text. The map sorts its keys,
// which loses the row's column order, and a row that is not a JSON object gives an empty map.
QVariantMap cloudRowVariant(const Json &row)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(row.dump())).object().toVariantMap();
}

domain::Client clientFromVariant(const QVariantMap &row)
{
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact);
    return domain::Client::fromMap(Json::parse(text.toStdString()));
}

// A session whose user id is empty counts as signed out, so a returned id is never "".
std::optional<QString> clientBookUserId(infrastructure::CloudService &cloud)
{
    const std::optional<infrastructure::CloudSession> session = cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

QVariantList gardenChoices(const QList<domain::Garden> &gardens)
{
    // The order of the gardens is kept. The client page leaves choices with a negative id out of
    // its assigned and free lists, but still counts them in its total.
    QVariantList choices;
    choices.reserve(gardens.size());
    for (const domain::Garden &garden : gardens)
        choices.append(QVariantMap{{u"id"_qs, garden.id().value_or(-1)},
                                   {u"name"_qs, garden.name()},
                                   {u"location"_qs, garden.fields().location.value_or(QString())}});
    return choices;
}

QString clientCardSubtitle(const domain::Client &client, const QList<domain::Garden> &gardens,
                           const QString &gardensLabel, const QString &createdLabel)
{
    const QDateTime created = client.createdAt;
    // Formatting in the timestamp's own zone keeps its day: one written as 14 March 23:30 UTC
    // reads as the 14th even where local time is already the 15th.
    const QString day = services::LocaleFormat::format(created, u"yMd"_qs, app::LocaleFormat::formattingLocale(),
                                                       created.timeZone());
    const QString gardenPart = client.clientGardens.isEmpty()
                                   ? gardensLabel + u": 0 \n"_qs
                                   : gardensLabel + u": "_qs + client.getGardenNames(gardens).join(u", "_qs) + u", \n"_qs;
    return gardenPart + createdLabel + u": "_qs + day;
}

} // namespace hortana::presentation
