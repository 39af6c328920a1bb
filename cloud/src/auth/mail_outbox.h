// Mails of the auth endpoints (confirmation, recovery), written as files into
// the mail folder instead of being sent.
#pragma once

#include <QString>

namespace hortana::cloud {

struct OutgoingMail
{
    QString to;
    QString type;      // "signup" or "recovery"
    QString subject;
    QString link;
    QString code;      // the one-time code
};

class MailOutbox final
{
public:
    explicit MailOutbox(QString directory);

    // Writes one .eml file (readable by the owner only); false on failure.
    [[nodiscard]] bool write(const OutgoingMail &mail) const;

private:
    QString m_directory;
};

} // namespace hortana::cloud
