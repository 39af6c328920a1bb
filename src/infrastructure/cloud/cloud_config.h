// Where the cloud project is and the public client key it is called with.
#pragma once

#include <QString>
#include <QUrl>

namespace hortana::infrastructure {

struct CloudConfig
{
    // The project address, such as "https://abc.example.co" or "http://127.0.0.1:54321".
    QUrl url;
    // The public ("anon") client key; it is not a secret, but it is never logged either.
    QString anonKey;
    // Transfer timeout of each request.
    int timeoutMs = 30000;
};

} // namespace hortana::infrastructure
