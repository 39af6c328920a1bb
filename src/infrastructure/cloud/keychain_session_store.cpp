// A SessionStore in the system keychain.
#include "infrastructure/cloud/keychain_session_store.h"

#include "infrastructure/cloud/cloud_errors.h"

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

namespace hortana::infrastructure {

namespace {

// Runs a keychain job to its end; its error text never holds the secret.
QCoro::Task<QKeychain::Error> run(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return job.error();
}

} // namespace

KeychainSessionStore::KeychainSessionStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSessionStore::read(QString key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    const QKeychain::Error error = co_await run(job);
    if (error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (error != QKeychain::NoError)
        throw CloudError(u"Keychain read failed: "_qs + job.errorString());
    co_return job.textData();
}

QCoro::Task<> KeychainSessionStore::write(QString key, QString value)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(value);
    if (co_await run(job) != QKeychain::NoError)
        throw CloudError(u"Keychain write failed: "_qs + job.errorString());
}

QCoro::Task<> KeychainSessionStore::remove(QString key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    const QKeychain::Error error = co_await run(job);
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
        throw CloudError(u"Keychain delete failed: "_qs + job.errorString());
}

} // namespace hortana::infrastructure
