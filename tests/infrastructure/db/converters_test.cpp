// Column value converters: enumerations by position, the tolerant text list and the strict
// integer list, through real stored values.
#include "db_test_fixture.h"

using namespace hortana::test;
using db::SqlValue;

namespace {

class ConvertersTest : public DbTest {
protected:
    // Stores a garden with the given raw values of the converted columns and reads it.
    db::Garden readGarden(const SqlValue &gardenType, const SqlValue &soilType, const SqlValue &tags)
    {
        return await(database().run([&](db::DbSession &session) {
            session.deleteWhere(database().gardens());
            session.execute(QStringLiteral("INSERT INTO gardens (id, user_id, name, garden_type, soil_type, tags) "
                                           "VALUES (1, 'u', 'g', ?, ?, ?)"),
                            {gardenType, soilType, tags});
            return session.getSingle(database().gardens());
        }));
    }
};

TEST_F(ConvertersTest, EnumerationsAreStoredByPositionAndOutOfRangeFailsTheRead)
{
    const db::Garden open = readGarden(qint64{0}, qint64{3}, QStringLiteral("[]"));
    EXPECT_EQ(open.gardenType, db::GardenType::open);
    EXPECT_EQ(open.soilType, db::SoilType::T);
    EXPECT_EQ(readGarden(qint64{12}, SqlValue{}, QStringLiteral("[]")).gardenType, db::GardenType::community);
    const db::Garden none = readGarden(SqlValue{}, SqlValue{}, QStringLiteral("[]"));
    EXPECT_FALSE(none.gardenType);
    EXPECT_FALSE(none.soilType);
    EXPECT_FALSE(none.toColumns().contains(QStringLiteral("garden_type")));
    EXPECT_EQ(open.toJson()["gardenType"], "open");

    for (const auto &[gardenType, soilType] : std::vector<std::pair<qint64, qint64>>{{13, 0}, {-1, 0}, {0, 4}}) {
        EXPECT_THROW((void)readGarden(gardenType, soilType, QStringLiteral("[]")), db::RowReadError)
            << gardenType << " " << soilType;
    }

    db::GardensCompanion garden;
    garden.userId = QStringLiteral("u");
    garden.name = QStringLiteral("g");
    garden.gardenType = db::GardenType::community;
    garden.soilType = db::SoilType::T;
    await(database().run([&](db::DbSession &session) {
        session.deleteWhere(database().gardens());
        session.insert(database().gardens(), garden);
    }));
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT garden_type FROM gardens"))), 12);
    EXPECT_EQ(std::get<qint64>(scalar(QStringLiteral("SELECT soil_type FROM gardens"))), 3);
}

TEST_F(ConvertersTest, TextListsReadAnythingButAnArrayAsEmpty)
{
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"[]", {}},
        {R"(["a","b"])", {"a", "b"}},
        {R"(["a",1])", {"a", "1"}},
        {R"([1,"x",null])", {"1", "x", "null"}},
        {R"({"a":1})", {}},
        {R"("a")", {}},
        {"7", {}},
        {"not json", {}},
    };
    for (const auto &[stored, expected] : cases) {
        EXPECT_EQ(readGarden(SqlValue{}, SqlValue{}, stored).tags, expected) << stored.toStdString();
    }
    EXPECT_EQ(db::StringListConverter::toSql({"a", "b"}), u"[\"a\",\"b\"]");
    EXPECT_EQ(db::StringListConverter::toSql({}), u"[]");
    EXPECT_EQ(db::StringListConverter::toSql({QStringLiteral("Gärten \"x\"")}), u"[\"Gärten \\\"x\\\"\"]");
}

TEST_F(ConvertersTest, IntegerListsMustBeJsonArraysOfIntegers)
{
    auto readFavorites = [&](const QString &stored) {
        return await(database().run([&](db::DbSession &session) {
            session.deleteWhere(database().favorites());
            session.execute(QStringLiteral("INSERT INTO favorites VALUES ('u', 0, ?)"), {SqlValue{stored}});
            return session.getSingle(database().favorites()).favorite_plants;
        }));
    };
    EXPECT_EQ(readFavorites(QStringLiteral("[3,7]")), (std::vector<qint64>{3, 7}));
    EXPECT_TRUE(readFavorites(QStringLiteral("[]")).empty());
    for (const char *bad : {R"([3,"7"])", "not json", R"({"a":1})", "[1.5]"}) {
        EXPECT_THROW((void)readFavorites(QString::fromUtf8(bad)), db::RowReadError) << bad;
    }
    EXPECT_EQ(db::ListInColumnConverter::toSql({}), u"[]");
    EXPECT_EQ(db::ListInColumnConverter::toSql({12, 45}), u"[12,45]");
}

} // namespace
