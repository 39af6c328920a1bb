// Session secrets in a file only its owner can read: the stand-in where no
// keychain service runs.
#pragma once

#include "infrastructure/cloud/session_store.h"

#include <memory>

namespace hortana::infrastructure {

class FileSessionStore final : public SessionStore
{
public:
    // `filePath` is created with mode 0600 inside a folder only the user reaches.
    explicit FileSessionStore(QString filePath);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    void save(const QString &key, const std::optional<QString> &value);

    QString m_filePath;
};

// Uses `primary` (the keychain) and falls back to `fallback` for good once
// the primary fails.
class FallbackSessionStore final : public SessionStore
{
public:
    FallbackSessionStore(std::unique_ptr<SessionStore> primary, std::unique_ptr<SessionStore> fallback);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    [[nodiscard]] bool usingFallback() const { return m_useFallback; }

private:
    std::unique_ptr<SessionStore> m_primary;
    std::unique_ptr<SessionStore> m_fallback;
    bool m_useFallback = false;
};

} // namespace hortana::infrastructure
