// The installation's version and support contacts.
#include "presentation/help/help_contacts.h"

#include "app/config/app_config.h"
#include "app/platform/app_info.h"
#include "app/startup/app_startup.h"

#include <QUrlQuery>

namespace hortana::presentation {

// Answers from the platform's app information and the started app's configuration, looked up on
// each call.
QString HelpContacts::version()
{
    return app::getAppVersionName();
}

QString HelpContacts::build()
{
    return app::getAppBuildNumber();
}

QString HelpContacts::supportUserId()
{
    app::AppStartup *startup = app::AppStartup::instance();
    return startup ? startup->config().supportUserId : QString();
}

QUrl HelpContacts::supportMail()
{
    // Before startup a default-constructed AppConfig supplies the mailbox, whereas supportUserId()
    // is then empty.
    app::AppStartup *startup = app::AppStartup::instance();
    return supportMail(startup ? startup->config().supportMailbox : app::AppConfig().supportMailbox);
}

QUrl HelpContacts::supportMail(const QString &mailbox)
{
    // An empty mailbox still gives a mailto URL that carries the subject.
    QUrl mail;
    mail.setScheme(u"mailto"_qs);
    mail.setPath(mailbox);
    QUrlQuery query;
    query.addQueryItem(u"subject"_qs, u"Support-Anfrage"_qs);
    mail.setQuery(query);
    return mail;
}

} // namespace hortana::presentation
