// The local cloud the integration tests talk to.
#include "support/cloud_env.h"

#include <QFile>

namespace hortana::test {

std::optional<CloudEnv> CloudEnv::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    CloudEnv env;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == u"HORTANA_CLOUD_URL")
            env.url = value;
        else if (key == u"HORTANA_CLOUD_ANON_KEY")
            env.anonKey = value;
        else if (key == u"HORTANA_CLOUD_SERVICE_KEY")
            env.serviceKey = value;
        else if (key == u"HORTANA_CLOUD_MAIL_DIR")
            env.mailDir = value;
        else if (key == u"HORTANA_DEMO_EMAIL")
            env.demoEmail = value;
        else if (key == u"HORTANA_DEMO_PASSWORD")
            env.demoPassword = value;
        else if (key == u"HORTANA_BLOG_URL")
            env.blogUrl = value;
    }
    if (env.url.isEmpty())
        return std::nullopt;
    return env;
}

std::optional<CloudEnv> CloudEnv::fixture()
{
    return fromFile(qEnvironmentVariable("HORTANA_CLOUD_ENV_FILE"));
}

} // namespace hortana::test
