// One app's plant catalogue over a real local database file and the local
// cloud: its online flag, language and marker under the test's control.
#pragma once

#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/settled_at_end.h"

#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"

#include <QTemporaryDir>

namespace hortana::test {

struct CatalogueApp
{
    explicit CatalogueApp(infrastructure::SupabaseCloudService &cloud, QString lang = u"de"_qs, QString folder = {})
        : langCode(std::move(lang)), database(infrastructure::db::openConnection(folder.isEmpty() ? dir.path() : folder)),
          local(database), remote(cloud, [this] { return langCode; }),
          repository(local, remote, [this] { return online; },
                     infrastructure::PlantCacheLanguageMarker{[this] { return marker; },
                                                              [this](QString code) { marker = code; }}),
          settled({&cloud}, {&database})
    {
    }

    [[nodiscard]] qint64 localCount() { return *awaitTask(local.getRowCount()); }
    void clearLocal()
    {
        awaitTask(database.run([](infrastructure::db::DbSession &session) { session.execute(u"DELETE FROM plants"_qs); }));
    }
    void execute(const QString &statement)
    {
        awaitTask(database.run([statement](infrastructure::db::DbSession &session) { session.execute(statement); }));
    }

    QTemporaryDir dir;
    QString langCode;
    bool online = true;
    std::optional<QString> marker;
    infrastructure::db::LocalDriftDatabase database;
    infrastructure::PlantRepositoryLocalImpl local;
    infrastructure::PlantRepositorySupabaseImpl remote;
    infrastructure::PlantMultisourceRepositoryImpl repository;
    // Last, so it goes first: the check for a newer catalogue that the
    // repository's construction started ends while the repository exists.
    SettledAtEnd settled;
};

} // namespace hortana::test
