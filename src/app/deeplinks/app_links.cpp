// The deep-link listener.
#include "app/deeplinks/app_links.h"

#include "domain/core/logger.h"

#include <QStringList>

namespace hortana::app {

bool AppLinks::isAppLink(const QUrl &link)
{
    static const QStringList schemes{u"hortana"_qs, u"io.hortana"_qs, u"io.quillmere.hortana"_qs, u"https"_qs,
                                     u"http"_qs};
    return link.isValid() && schemes.contains(link.scheme().toLower()) &&
           (link.scheme().startsWith(u"http") ? !link.host().isEmpty() : true);
}

std::optional<QUrl> AppLinks::linkFromArguments(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument.startsWith(u'-'))
            continue;
        const QUrl link(argument, QUrl::StrictMode);
        if (isAppLink(link))
            return link;
    }
    return std::nullopt;
}

bool AppLinks::isAuthCallback(const QUrl &link)
{
    return link.scheme().toLower() == u"io.quillmere.hortana" && link.host().toLower() == u"auth-callback";
}

void AppLinks::setLaunchLink(std::optional<QUrl> link)
{
    m_launchLink = std::move(link);
    if (m_launchLink && isAuthCallback(*m_launchLink))
        m_callbackLink = m_launchLink;
}

bool AppLinks::deliver(const QUrl &link)
{
    if (!isAppLink(link)) {
        domain::logger.error(u"Ignored a link that is not the app's"_qs, link.scheme());
        return false;
    }
    if (isAuthCallback(link))
        m_callbackLink = link;
    emit linkReceived(link);
    return true;
}

} // namespace hortana::app
