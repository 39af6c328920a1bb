// The relation arrows of small design duel fields: which shade, root and nitrogen
// relations a field shows, in which order, and how arrows between the same two cells are
// set apart.
#include "domain/design_duel/design_duell_relations.h"

#include <gtest/gtest.h>

using namespace hortana::domain;
using Kind = DesignDuellRelationKind;

namespace {

struct RelationSpec
{
    QString category = u"U"_qs;
    QString roots;
    QString binder;
};

DesignDuellCells board(std::initializer_list<std::pair<int, RelationSpec>> cells)
{
    DesignDuellCells flat(9);
    for (const auto &[index, spec] : cells) {
        PlantArgs args;
        args.category = spec.category;
        args.roottype = spec.roots;
        args.nitrogenbinder = spec.binder;
        flat[index] = Plant(index + 1, u"Plant"_qs, u"Planta"_qs, args);
    }
    return flat;
}

DesignDuellRelation shade(int from, int to, double offset = 0)
{
    return {from, to, Kind::shadow, true, offset};
}
DesignDuellRelation root(int from, int to, double offset = 0)
{
    return {from, to, Kind::root, true, offset};
}
DesignDuellRelation nitrogen(int from, int to, double offset = 0)
{
    return {from, to, Kind::nitrogen, false, offset};
}

} // namespace

TEST(DesignDuellRelationsTest, TheFieldShowsTheRelationsItsRulesCareAbout)
{
    const RelationSpec binder{.binder = u"A"_qs};
    struct Case
    {
        const char *what;
        DesignDuellCells board;
        QList<DesignDuellRelation> relations;
    };
    const Case cases[] = {
        {"an empty field", DesignDuellCells(9), {}},
        {"plants that touch no rule",
         board({{0, {.category = u"D"_qs, .roots = u"H"_qs}}, {2, {.category = u"A"_qs}}, {7, {.category = u"C"_qs}}}),
         {}},
        {"B above-left of B", board({{0, {.category = u"B"_qs}}, {4, {.category = u"b"_qs}}}), {shade(0, 4)}},
        {"D above A", board({{1, {.category = u"D"_qs}}, {4, {.category = u"A"_qs}}}), {}},
        {"weight 0 neither casts nor receives",
         board({{1, {.category = u"E"_qs}}, {4, {.category = u"D"_qs}}, {7, {.category = u""_qs}}}), {}},
        {"a binder among binders", board({{4, binder}, {1, binder}, {3, binder}, {5, binder}, {7, binder}}), {}},
        {"a non-binder among four binders", board({{4, {}}, {1, binder}, {3, binder}, {5, binder}, {7, binder}}),
         {nitrogen(1, 4), nitrogen(7, 4), nitrogen(3, 4), nitrogen(5, 4)}},
        {"two neighbouring pure flat rooters", board({{3, {.roots = u"F"_qs}}, {4, {.roots = u"f"_qs}}}),
         {root(4, 3), root(3, 4)}},
        {"shade from three cells above, left to right",
         board({{0, {.category = u"C"_qs}}, {1, {.category = u"C"_qs}}, {2, {.category = u"B"_qs}}, {4, {.category = u"C"_qs}}}),
         {shade(0, 4), shade(1, 4), shade(2, 4)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DesignDuellRelations::arranged(DesignDuellRelations::collect(c.board)), c.relations);
    }
}

TEST(DesignDuellRelationsTest, ArrowsBetweenTheSameCellsLieSideBySide)
{
    // A pure flat rooter below a higher, flat-rooted binder: shade, root and nitrogen from one cell.
    const DesignDuellCells field = board({{1, {.category = u"A"_qs, .roots = u"FH"_qs, .binder = u"L"_qs}},
                                          {4, {.category = u"C"_qs, .roots = u"F"_qs}},
                                          {5, {.category = u"C"_qs, .roots = u"F"_qs}}});
    EXPECT_EQ(DesignDuellRelations::arranged(DesignDuellRelations::collect(field)),
              (QList<DesignDuellRelation>{shade(1, 4, -10), root(1, 4, 0), nitrogen(1, 4, 10), root(5, 4),
                                          shade(1, 5), root(4, 5)}));
}
