// One app's plant catalogue over the local cloud, for tests: its own local file, the cloud
// side in a language of the test's choice, a connectivity flag and the language marker.
#pragma once

#include "application/preferences/user_preferences.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"
#include "support/await_task.h"

#include <QTemporaryDir>

namespace hortana::test {

using infrastructure::CloudService;
using infrastructure::PlantCacheLanguageMarker;
using infrastructure::PlantMultisourceRepositoryImpl;
using infrastructure::PlantRepositoryLocalImpl;
using infrastructure::PlantRepositorySupabaseImpl;
namespace db = infrastructure::db;

// One app's catalogue: its local file, cloud side, connectivity and marker.
struct Catalogue
{
    // The marker is kept in `marker`, or under "cached_plants_language" of `preferences` as the app keeps it.
    explicit Catalogue(CloudService &cloud, QString lang = u"de"_qs, application::UserPreferences *preferences = nullptr)
        : langCode(std::move(lang)), database(db::openConnection(dir.path())), local(database),
          remote(cloud, [this] { return langCode; }),
          repository(local, remote, [this] { return online; },
                     PlantCacheLanguageMarker{[this, preferences] {
                                                  return preferences ? preferences->getCachedPlantsLanguage() : marker;
                                              },
                                              [this, preferences](QString code) {
                                                  if (preferences)
                                                      (void)preferences->setCachedPlantsLanguage(code);
                                                  else
                                                      marker = code;
                                              }})
    {
    }

    [[nodiscard]] qint64 localCount() { return *test::awaitTask(local.getRowCount()); }

    QTemporaryDir dir;
    QString langCode;
    bool online = true;
    std::optional<QString> marker;
    db::LocalDriftDatabase database;
    PlantRepositoryLocalImpl local;
    PlantRepositorySupabaseImpl remote;
    PlantMultisourceRepositoryImpl repository;
};

} // namespace hortana::test
