// Writes auth mails into the mail folder.
#include "auth/mail_outbox.h"

#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>

namespace hortana::cloud {

MailOutbox::MailOutbox(QString directory)
    : m_directory(std::move(directory))
{
}

bool MailOutbox::write(const OutgoingMail &mail) const
{
    if (m_directory.isEmpty() || !QDir().mkpath(m_directory))
        return false;
    const QString name = u"%1-%2-%3.eml"_qs.arg(QDateTime::currentDateTimeUtc().toString(u"yyyyMMddTHHmmsszzz"_qs),
                                                mail.type,
                                                QString::number(QRandomGenerator::global()->generate(), 16));
    QSaveFile file(QDir(m_directory).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString action = mail.type == u"recovery"_qs ? u"reset your password"_qs : u"confirm your e-mail address"_qs;
    const QString text = u"To: %1\r\nFrom: Hortana <no-reply@hortana.local>\r\nSubject: %2\r\n"
                         "X-Hortana-Mail-Type: %3\r\nX-Hortana-Code: %4\r\nX-Hortana-Link: %5\r\n"
                         "Content-Type: text/plain; charset=utf-8\r\n\r\n"
                         "Follow this link to %6:\r\n%5\r\n\r\nOr enter this code: %4\r\n"_qs.arg(
                             mail.to, mail.subject, mail.type, mail.code, mail.link, action);
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace hortana::cloud
