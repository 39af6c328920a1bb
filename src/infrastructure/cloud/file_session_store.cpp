// Session secrets in an owner-only file, and the keychain-first store.
#include "infrastructure/cloud/file_session_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace hortana::infrastructure {

namespace {
nlohmann::json readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nlohmann::json::object();
    const QByteArray bytes = file.readAll();
    auto json = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    return json.is_object() ? json : nlohmann::json::object();
}
} // namespace

FileSessionStore::FileSessionStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QCoro::Task<std::optional<QString>> FileSessionStore::read(QString key)
{
    const auto json = readAll(m_filePath);
    const auto it = json.find(key.toStdString());
    if (it == json.end() || !it->is_string())
        co_return std::nullopt;
    co_return QString::fromStdString(it->get<std::string>());
}

QCoro::Task<> FileSessionStore::write(QString key, QString value)
{
    save(key, value);
    co_return;
}

QCoro::Task<> FileSessionStore::remove(QString key)
{
    save(key, std::nullopt);
    co_return;
}

void FileSessionStore::save(const QString &key, const std::optional<QString> &value)
{
    auto json = readAll(m_filePath);
    if (value)
        json[key.toStdString()] = value->toStdString();
    else
        json.erase(key.toStdString());
    const QString dir = QFileInfo(m_filePath).absolutePath();
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("session file cannot be written");
    // Owner-only before any secret is written into it.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = json.dump();
    file.write(text.data(), qint64(text.size()));
    if (!file.commit())
        throw std::runtime_error("session file cannot be written");
}

FallbackSessionStore::FallbackSessionStore(std::unique_ptr<SessionStore> primary,
                                           std::unique_ptr<SessionStore> fallback)
    : m_primary(std::move(primary))
    , m_fallback(std::move(fallback))
{
}

QCoro::Task<std::optional<QString>> FallbackSessionStore::read(QString key)
{
    if (!m_useFallback) {
        try {
            co_return co_await m_primary->read(key);
        } catch (const std::exception &) {
            m_useFallback = true;
        }
    }
    co_return co_await m_fallback->read(key);
}

QCoro::Task<> FallbackSessionStore::write(QString key, QString value)
{
    if (!m_useFallback) {
        try {
            co_await m_primary->write(key, value);
            co_return;
        } catch (const std::exception &) {
            m_useFallback = true;
        }
    }
    co_await m_fallback->write(key, value);
}

QCoro::Task<> FallbackSessionStore::remove(QString key)
{
    if (!m_useFallback) {
        try {
            co_await m_primary->remove(key);
            co_return;
        } catch (const std::exception &) {
            m_useFallback = true;
        }
    }
    co_await m_fallback->remove(key);
}

} // namespace hortana::infrastructure
