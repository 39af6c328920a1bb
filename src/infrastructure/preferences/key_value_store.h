// The app's key-value preferences: typed values kept in one JSON file.
#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::infrastructure {

// Every set writes the whole file atomically (write a temporary, then
// rename), so a crash leaves either the old or the new preferences.
// Values keep their kind: bool, integer, real, text, list of texts.
class KeyValueStore final
{
public:
    // Reads `filePath` (missing or unreadable: starts empty; a corrupt file
    // is set aside as "<file>.corrupt" so nothing is silently overwritten).
    explicit KeyValueStore(QString filePath);

    [[nodiscard]] const QString &filePath() const { return m_filePath; }

    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] QStringList keys() const;
    // The stored value as text (texts bare, everything else in its JSON form); none when
    // the key is not stored.
    [[nodiscard]] std::optional<QString> textForm(const QString &key) const;

    // Each returns false when the file could not be written; the value is
    // then kept in memory only.
    bool setBool(const QString &key, bool value);
    bool setInt(const QString &key, qint64 value);
    bool setDouble(const QString &key, double value);
    bool setString(const QString &key, const QString &value);
    bool setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);
    bool remove(const QStringList &keys);

    // Awaitable forms for callers that follow the asynchronous store contract.
    QCoro::Task<bool> setBoolAsync(QString key, bool value) { co_return setBool(key, value); }
    QCoro::Task<bool> setStringAsync(QString key, QString value) { co_return setString(key, value); }

private:
    [[nodiscard]] const nlohmann::ordered_json *find(const QString &key) const;
    bool put(const QString &key, nlohmann::ordered_json value);
    bool save() const;

    QString m_filePath;
    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};

} // namespace hortana::infrastructure
