// The device catalogue's lookup by Latin name on a real database file: the species itself
// wins over the cultivars, subspecies and other species whose names contain it, whatever
// their order in the file, then the shortest name containing the text; no match fails.
#include "domain/core/db_failure.h"
#include "infrastructure/db/db_test_fixture.h"
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"

using hortana::domain::Plant;
using hortana::infrastructure::PlantRepositoryLocalImpl;

namespace {

class PlantLatinNameLookupTest : public hortana::test::DbTest
{
protected:
    // The plants in this order, with ids counting up from 1.
    void store(const QStringList &latinNames)
    {
        QList<Plant> plants;
        for (const QString &latin : latinNames)
            plants.append(Plant(plants.size() + 1, u"Name %1"_qs.arg(plants.size() + 1), latin));
        PlantRepositoryLocalImpl catalogue(database());
        ASSERT_TRUE(await(catalogue.cleanInsertAll(plants, QDateTime::currentDateTime())));
    }
    QString lookUp(const QString &text)
    {
        PlantRepositoryLocalImpl catalogue(database());
        const auto found = await(catalogue.getLatinName(text));
        if (!found)
            return hortana::domain::isFailure<hortana::domain::UnexpectedFailure>(found.error()) ? u"<unexpected>"_qs
                                                                                                 : u"<other failure>"_qs;
        return found->name_latin();
    }
};

} // namespace

TEST_F(PlantLatinNameLookupTest, TheSpeciesItselfComesBeforeEveryNameThatContainsIt)
{
    store({u"Malus domestica Boskoop"_qs, u"Malus domestica 'Topaz'"_qs, u"Malus domestica"_qs, u"Malus sylvestris"_qs,
           u"Prunus avium subsp. duracina"_qs, u"Prunus avium"_qs, u"Sorbus aucuparia var. edulis"_qs,
           u"Sorbus aucuparia edulis 'Konzentra'"_qs, u"Rubus idaeus"_qs});
    struct Case
    {
        QString text;
        QString expected;
    };
    const QList<Case> cases{
        // Listed after its cultivars, the species is still the one found.
        {u"Malus domestica"_qs, u"Malus domestica"_qs},
        {u"malus DOMESTICA"_qs, u"Malus domestica"_qs},
        {u"Prunus avium"_qs, u"Prunus avium"_qs},
        // The cultivar by its own name.
        {u"Malus domestica Boskoop"_qs, u"Malus domestica Boskoop"_qs},
        // No plant of exactly that name: the shortest name containing it.
        {u"Sorbus aucuparia"_qs, u"Sorbus aucuparia var. edulis"_qs},
        {u"idaeus"_qs, u"Rubus idaeus"_qs},
        {u"Malus"_qs, u"Malus domestica"_qs},
        {u"Pyrus communis"_qs, u"<unexpected>"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(lookUp(c.text), c.expected);
    }
}

TEST_F(PlantLatinNameLookupTest, AnEmptyCatalogueFindsNothing)
{
    EXPECT_EQ(lookUp(u"Malus domestica"_qs), u"<unexpected>"_qs);
}
