// The environment file: map and video service keys, read by name.
#pragma once

#include <QHash>
#include <QString>

#include <stdexcept>

namespace hortana::app {

class EnvNotInitializedError final : public std::logic_error
{
public:
    EnvNotInitializedError()
        : std::logic_error("NotInitializedError: the environment file has not been loaded")
    {
    }
};

// "KEY=value" lines; blank lines and "#" comments are skipped, a value may
// be quoted. Reading before a successful load() throws EnvNotInitializedError.
class EnvFile final
{
public:
    static constexpr auto defaultPath = ":/config/.env";

    // Returns false (and stays unloaded) when the file cannot be read.
    bool load(const QString &path = QString::fromLatin1(defaultPath));
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

    // The value of `key`: the process environment's variable of that name when it
    // is set and not empty (a developer's key, or the stand-in's placeholder that
    // scripts/run sets), else the file's, empty when the file does not name it.
    [[nodiscard]] QString value(const QString &key) const;

private:
    QHash<QString, QString> m_values;
    bool m_loaded = false;
};

} // namespace hortana::app
