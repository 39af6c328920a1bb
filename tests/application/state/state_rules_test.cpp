// The rules the state holders apply on their own: the first expansion of the garden
// list, the spread of the demo plants over the catalogue, the sign-up failure an auth
// refusal stands for, and the newest note photo per garden plant.
#include "application/auth/signupform_bloc.h"
#include "application/garden/garden_state.h"
#include "application/intents/app_intents.h"
#include "application/note/note_state.h"
#include "domain/core/auth_failure.h"

#include <gtest/gtest.h>

namespace app = hortana::application;
namespace domain = hortana::domain;

namespace {

domain::Garden garden(std::optional<qint64> id)
{
    // An absent id is a valid input here: it gives a garden that cannot be named in a set of ids.
    domain::Garden::Fields fields;
    fields.id = id;
    fields.name = u"g"_qs;
    return domain::Garden(fields);
}

QList<domain::Garden> gardens(std::initializer_list<std::optional<qint64>> ids)
{
    QList<domain::Garden> list;
    for (const auto &id : ids)
        list.append(garden(id));
    return list;
}

} // namespace

TEST(GardenBlocExpansionTest, AllGardensBelowFourElseOnlyTheFirst)
{
    struct Case
    {
        const char *name;
        QList<domain::Garden> gardens;
        QSet<qint64> expanded;
    };
    // Three gardens are the most that all open. From four on only the first in list order opens,
    // not the one with the lowest id: 9 in the last case. A garden without an id is left out of
    // the set, yet the others still open.
    const std::vector<Case> cases{
        {"empty", {}, {}},
        {"one", gardens({7}), {7}},
        {"three", gardens({1, 2, 3}), {1, 2, 3}},
        {"three, one without id", gardens({1, std::nullopt, 3}), {1, 3}},
        {"four", gardens({4, 5, 6, 7}), {4}},
        {"six", gardens({9, 1, 2, 3, 4, 5}), {9}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::initialExpandedIds(c.gardens), c.expanded) << c.name;
}

TEST(AddDemoPlantsIntentTest, PicksAreSpreadEvenlyAndWrapAround)
{
    struct Case
    {
        qsizetype size;
        int count;
        QList<qsizetype> indexes;
    };
    // The results fit a step of size / (count + 1), whose multiples are taken modulo the size. For
    // 100 and 3 the step is 25, giving 25, 50, 75; for 2 and 3 it is raised from 0 to 1, so 1, 2,
    // 3 wrap to 1, 0, 1. An empty catalogue or a count of 0 yields no picks.
    const std::vector<Case> cases{
        {100, 3, {25, 50, 75}},
        // Fewer plants than picks: the step is clamped to 1.
        {2, 3, {1, 0, 1}},
        {1, 3, {0, 0, 0}},
        {8, 3, {2, 4, 6}},
        {0, 3, {}},
        {10, 0, {}},
        // The step never exceeds 9999.
        {100000, 1, {9999}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::AddDemoPlantsIntent::pickIndexes(c.size, c.count), c.indexes) << c.size << " " << c.count;
}

TEST(SignupformBlocTest, AuthRefusalsMapToTheirFailureByMessage)
{
    struct Case
    {
        QString message;
        QString failure;
    };
    // Matching looks for words inside the message and ignores case, as "WEAK secret" shows. A
    // message with none of the known words falls back to ServerFailure.
    const std::vector<Case> cases{
        {u"User already registered"_qs, u"EmailAlreadyInUseFailure"_qs},
        {u"Password should be at least 6 characters"_qs, u"WeakPasswordFailure"_qs},
        {u"WEAK secret"_qs, u"WeakPasswordFailure"_qs},
        // "already" wins over "password".
        {u"Password already used"_qs, u"EmailAlreadyInUseFailure"_qs},
        {u"Signups not allowed"_qs, u"ServerFailure"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::SignupformBloc::failureForAuthMessage(c.message)->className(), c.failure)
            << c.message.toStdString();
}

TEST(NoteBlocPhotoIndexTest, NewestPhotoPerNumericGardenPlant)
{
    // Photos differ in age only by the day of the month, so a larger day is newer.
    auto photo = [](const QString &path, int day) {
        domain::NotePhoto p;
        p.photoPath = path;
        p.uploadTime = QDateTime(QDate(2025, 3, day), QTime(9, 0));
        return p;
    };
    domain::Note first;
    first.gardenPlantId = u"12"_qs;
    first.photos = {photo(u"a/old.jpg"_qs, 1), photo(u"a/new.jpg"_qs, 9)};
    domain::Note second;
    second.gardenPlantId = u"12"_qs;
    second.photos = {photo(u"b/mid.jpg"_qs, 5)};
    domain::Note local;
    local.gardenPlantId = u"gp-local"_qs;
    local.photos = {photo(u"c/x.jpg"_qs, 20)};
    domain::Note plain;
    plain.photos = {photo(u"d/y.jpg"_qs, 21)};
    // Both notes for plant 12 are merged: day 9 beats day 1 in the same note and day 5 in the
    // later one. The photos of days 20 and 21 are newer still but stay out, since "gp-local" is
    // not a number and the last note names no plant.
    const QMap<qint64, QString> index = app::latestPhotoIndex({first, second, local, plain});
    EXPECT_EQ(index, (QMap<qint64, QString>{{12, u"a/new.jpg"_qs}}));
}
