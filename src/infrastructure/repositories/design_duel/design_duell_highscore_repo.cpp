// The design duel's local highscore list.
#include "infrastructure/repositories/design_duel/design_duell_highscore_repo.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace hortana::infrastructure {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// None when the text is not a JSON list of readable entries.
std::optional<QList<DesignDuellHighscoreEntry>> decode(const QString &text)
{
    try {
        const auto json = nlohmann::ordered_json::parse(text.toStdString());
        if (!json.is_array())
            return std::nullopt;
        QList<DesignDuellHighscoreEntry> entries;
        for (const auto &element : json)
            entries.append(DesignDuellHighscoreEntry::fromJson(element));
        return entries;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString encode(const QList<DesignDuellHighscoreEntry> &entries)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const DesignDuellHighscoreEntry &entry : entries)
        json.push_back(entry.toJson());
    return QString::fromStdString(json.dump());
}

void sortHighestFirst(QList<DesignDuellHighscoreEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a.score > b.score; });
}

} // namespace

DesignDuellHighscoreRepo::DesignDuellHighscoreRepo(StoreOpener openStore)
    : m_openStore(std::move(openStore))
{
}

QCoro::Task<QList<DesignDuellHighscoreEntry>> DesignDuellHighscoreRepo::load() const
{
    KeyValueStore &store = m_openStore();
    co_await _migrateScaleIfNeeded(store);
    const std::optional<QString> text = store.getString(key(listKey));
    if (!text || text->isEmpty())
        co_return {};
    std::optional<QList<DesignDuellHighscoreEntry>> entries = decode(*text);
    if (!entries)
        co_return {};
    sortHighestFirst(*entries);
    co_return *entries;
}

QCoro::Task<bool> DesignDuellHighscoreRepo::add(DesignDuellHighscoreEntry entry) const
{
    QList<DesignDuellHighscoreEntry> entries = co_await load();
    entries.append(std::move(entry));
    sortHighestFirst(entries);
    if (entries.size() > maxEntries)
        entries.resize(maxEntries);
    co_return co_await m_openStore().setStringAsync(key(listKey), encode(entries));
}

QCoro::Task<> DesignDuellHighscoreRepo::_migrateScaleIfNeeded(KeyValueStore &store) const
{
    if (store.getBool(key(scaledFlagKey)).value_or(false))
        co_return;
    const std::optional<QString> text = store.getString(key(listKey));
    if (text && !text->isEmpty()) {
        if (std::optional<QList<DesignDuellHighscoreEntry>> entries = decode(*text)) {
            for (DesignDuellHighscoreEntry &entry : *entries)
                entry.score = qint64(std::round(double(entry.score) * 45.0 / 100.0));
            // A store that cannot write keeps the value in memory: put the old text back there
            // so that the list the app reads stays the one on disk.
            if (!co_await store.setStringAsync(key(listKey), encode(*entries)))
                store.setString(key(listKey), *text);
        }
    }
    // Set also when the old list was unreadable or not written: it is left as it was, and
    // a later rescale would shrink scores already on the new scale.
    co_await store.setBoolAsync(key(scaledFlagKey), true);
}

} // namespace hortana::infrastructure
