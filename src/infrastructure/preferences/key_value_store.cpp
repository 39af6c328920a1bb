// The app's key-value preferences in one JSON file.
#include "infrastructure/preferences/key_value_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace hortana::infrastructure {

namespace {
std::string keyOf(const QString &key)
{
    return key.toStdString();
}
} // namespace

KeyValueStore::KeyValueStore(QString filePath)
    : m_filePath(std::move(filePath))
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    auto parsed = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (parsed.is_object()) {
        m_values = std::move(parsed);
        return;
    }
    QFile::remove(m_filePath + u".corrupt"_qs);
    QFile::rename(m_filePath, m_filePath + u".corrupt"_qs);
}

const nlohmann::ordered_json *KeyValueStore::find(const QString &key) const
{
    const auto it = m_values.find(keyOf(key));
    return it == m_values.end() ? nullptr : &*it;
}

std::optional<bool> KeyValueStore::getBool(const QString &key) const
{
    const auto *value = find(key);
    return value && value->is_boolean() ? std::optional(value->get<bool>()) : std::nullopt;
}

std::optional<qint64> KeyValueStore::getInt(const QString &key) const
{
    const auto *value = find(key);
    return value && value->is_number_integer() ? std::optional(value->get<qint64>()) : std::nullopt;
}

std::optional<double> KeyValueStore::getDouble(const QString &key) const
{
    const auto *value = find(key);
    return value && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<QString> KeyValueStore::getString(const QString &key) const
{
    const auto *value = find(key);
    return value && value->is_string() ? std::optional(QString::fromStdString(value->get<std::string>()))
                                       : std::nullopt;
}

std::optional<QStringList> KeyValueStore::getStringList(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto &item : *value) {
        if (!item.is_string())
            return std::nullopt;
        list << QString::fromStdString(item.get<std::string>());
    }
    return list;
}

bool KeyValueStore::contains(const QString &key) const
{
    return find(key) != nullptr;
}

QStringList KeyValueStore::keys() const
{
    QStringList list;
    for (const auto &[key, value] : m_values.items())
        list << QString::fromStdString(key);
    return list;
}

std::optional<QString> KeyValueStore::textForm(const QString &key) const
{
    const auto *value = find(key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(value->dump());
}

bool KeyValueStore::put(const QString &key, nlohmann::ordered_json value)
{
    m_values[keyOf(key)] = std::move(value);
    return save();
}

bool KeyValueStore::setBool(const QString &key, bool value)
{
    return put(key, value);
}

bool KeyValueStore::setInt(const QString &key, qint64 value)
{
    return put(key, value);
}

bool KeyValueStore::setDouble(const QString &key, double value)
{
    return put(key, value);
}

bool KeyValueStore::setString(const QString &key, const QString &value)
{
    return put(key, value.toStdString());
}

bool KeyValueStore::setStringList(const QString &key, const QStringList &value)
{
    auto array = nlohmann::ordered_json::array();
    for (const QString &item : value)
        array.push_back(item.toStdString());
    return put(key, std::move(array));
}

bool KeyValueStore::remove(const QString &key)
{
    return remove(QStringList{key});
}

bool KeyValueStore::remove(const QStringList &keys)
{
    bool changed = false;
    for (const QString &key : keys)
        changed = m_values.erase(keyOf(key)) > 0 || changed;
    return !changed || save();
}

bool KeyValueStore::save() const
{
    if (m_filePath.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = m_values.dump(2);
    // A write cut short (a full disk) shows only in the flush: Qt's commit would still
    // put the torn file in place, and the next start would set all preferences aside.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.commit();
}

} // namespace hortana::infrastructure
