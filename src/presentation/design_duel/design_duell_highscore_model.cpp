// The design duel's highscore list for its page.
#include "presentation/design_duel/design_duell_highscore_model.h"

#include "application/preferences/user_preferences.h"
#include "domain/core/logger.h"
#include "presentation/core/app_state_access.h"

#include <QPointer>

namespace hortana::presentation {

using infrastructure::DesignDuellHighscoreEntry;
using infrastructure::DesignDuellHighscoreRepo;

namespace {

// Fills a page's highscore list from a key-value store. load() marks the model as loading, asks
// repo() for a repository and hands it to the coroutine loadInto, which turns the entries into
// maps and gives them back through a callback that stores them and ends the loading state. repo()
// prefers the opener that install() puts into the static below and otherwise reads through the
// user preferences.
std::optional<DesignDuellHighscoreRepo::StoreOpener> &installedStore()
{
    static std::optional<DesignDuellHighscoreRepo::StoreOpener> opener;
    return opener;
}

QCoro::Task<> loadInto(QPointer<DesignDuellHighscoreModel> model, DesignDuellHighscoreRepo repo,
                       std::function<void(QVariantList)> done)
{
    QList<DesignDuellHighscoreEntry> entries;
    try {
        entries = co_await repo.load();
    } catch (const std::exception &error) {
        // A failed read leaves entries empty, so the callback still runs and the page shows an
        // empty list instead of loading on.
        domain::logger.error(u"Design duel highscores could not be read"_qs, QString::fromUtf8(error.what()));
    }
    // The model may have been destroyed while the read was suspended; the callback dereferences
    // its pointer unchecked and relies on this test.
    if (!model)
        co_return;
    QVariantList rows;
    for (int i = 0; i < entries.size(); ++i) {
        rows << QVariantMap{{u"rank"_qs, i + 1},
                            {u"score"_qs, entries.at(i).score},
                            {u"detail"_qs, DesignDuellHighscoreModel::detailLine(entries.at(i))}};
    }
    done(std::move(rows));
}

} // namespace

void DesignDuellHighscoreModel::install(std::optional<DesignDuellHighscoreRepo::StoreOpener> openStore)
{
    installedStore() = std::move(openStore);
}

std::optional<DesignDuellHighscoreRepo> DesignDuellHighscoreModel::repo()
{
    if (installedStore())
        return DesignDuellHighscoreRepo(*installedStore());
    std::shared_ptr<application::UserPreferences> preferences = appService<application::UserPreferences>();
    if (!preferences || !preferences->isInitialized())
        return std::nullopt;
    // The captured shared pointer keeps the preferences alive for as long as the opener exists,
    // since the opener returns only a reference to their store.
    return DesignDuellHighscoreRepo([preferences]() -> infrastructure::KeyValueStore & { return preferences->store(); });
}

QString DesignDuellHighscoreModel::detailLine(const DesignDuellHighscoreEntry &entry)
{
    return u"%1  ·  %2×%3"_qs.arg(entry.date.toString(u"dd.MM.yyyy HH:mm"_qs)).arg(entry.rows).arg(entry.cols);
}

DesignDuellHighscoreModel::DesignDuellHighscoreModel(QObject *parent)
    : QObject(parent)
{
}

void DesignDuellHighscoreModel::load()
{
    m_loading = true;
    emit changed();
    std::optional<DesignDuellHighscoreRepo> highscores = repo();
    // Without a store the loading state still has to end, with an empty list; a later load() asks
    // repo() again.
    if (!highscores) {
        m_loading = false;
        m_entries.clear();
        emit changed();
        return;
    }
    QPointer<DesignDuellHighscoreModel> self(this);
    (void)loadInto(self, std::move(*highscores), [self](QVariantList rows) {
        self->m_entries = std::move(rows);
        self->m_loading = false;
        emit self->changed();
    });
}

} // namespace hortana::presentation
