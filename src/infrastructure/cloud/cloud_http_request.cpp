// One HTTP request of the cloud client.
#include "infrastructure/cloud/cloud_http_request.h"

namespace hortana::infrastructure {

QByteArray CloudHttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

void CloudHttpRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &[key, old] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            old = value;
            return;
        }
    }
    headers.append({name, value});
}

} // namespace hortana::infrastructure
