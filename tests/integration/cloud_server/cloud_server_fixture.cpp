// Plain HTTP helpers against the fixture's local cloud.
#include "cloud_server_fixture.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

namespace hortana::test {

nlohmann::json HttpResult::json() const
{
    return nlohmann::json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

HttpResult CloudHttp::send(const QByteArray &method, const QByteArray &target, const QByteArray &body,
                           const HeaderList &headers, const QString &bearer) const
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl::fromEncoded(m_env.url.toUtf8() + target, QUrl::StrictMode));
    request.setTransferTimeout(30000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("apikey", m_env.anonKey.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = method == "HEAD" ? manager.head(request) : manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        result.headers.insert(name.toLower(), value);
    reply->deleteLater();
    return result;
}

HttpResult CloudHttp::sendJson(const QByteArray &method, const QByteArray &target, const nlohmann::json &body,
                               const HeaderList &headers, const QString &bearer) const
{
    return send(method, target, QByteArray::fromStdString(body.dump()), headers, bearer);
}

Session Session::from(const nlohmann::json &json)
{
    Session session;
    if (!json.is_object() || !json.contains("access_token"))
        return session;
    session.accessToken = QString::fromStdString(json["access_token"].get<std::string>());
    session.refreshToken = QString::fromStdString(json["refresh_token"].get<std::string>());
    session.userId = QString::fromStdString(json["user"]["id"].get<std::string>());
    return session;
}

QString uniqueEmail(const QString &tag)
{
    return u"%1-%2@example.org"_qs.arg(tag, QUuid::createUuid().toString(QUuid::Id128).left(12));
}

std::optional<Mail> latestMail(const QString &mailDir, const QString &to, const QString &type)
{
    const QDir dir(mailDir);
    // Names begin with the time they were written, so the last in name order is the newest.
    QStringList names = dir.entryList({u"*-%1-*.eml"_qs.arg(type)}, QDir::Files, QDir::Name);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        QFile file(dir.filePath(*it));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Mail mail;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty())
                break;
            if (line.startsWith(u"To: "))
                mail.to = line.mid(4);
            else if (line.startsWith(u"X-Hortana-Mail-Type: "))
                mail.type = line.mid(21);
            else if (line.startsWith(u"X-Hortana-Code: "))
                mail.code = line.mid(16);
            else if (line.startsWith(u"X-Hortana-Link: "))
                mail.link = line.mid(16);
        }
        if (mail.to == to)
            return mail;
    }
    return std::nullopt;
}

std::optional<Session> signUpConfirmed(const CloudHttp &http, const QString &email, const QString &password,
                                       const nlohmann::json &metadata)
{
    const HttpResult signUp = http.sendJson(
        "POST", "/auth/v1/signup",
        {{"email", email.toStdString()}, {"password", password.toStdString()}, {"data", metadata}});
    if (signUp.status != 200)
        return std::nullopt;
    const auto mail = latestMail(http.env().mailDir, email, u"signup"_qs);
    if (!mail)
        return std::nullopt;
    const HttpResult verified = http.sendJson(
        "POST", "/auth/v1/verify",
        {{"type", "signup"}, {"email", email.toStdString()}, {"token", mail->code.toStdString()}});
    if (verified.status != 200)
        return std::nullopt;
    return Session::from(verified.json());
}

QString fixtureConninfo()
{
    const QString dir = QFileInfo(qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE")).absolutePath();
    const auto read = [&](const QString &name) {
        QFile file(dir + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    };
    return u"host=127.0.0.1 port=%1 dbname=hortana user=postgres password=%2"_qs.arg(read(u"pg.port"_qs),
                                                                                      read(u"pg-password"_qs));
}

} // namespace hortana::test
