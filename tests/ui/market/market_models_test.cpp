// The market's models over a scripted market: a list's filters (the category exactly, the
// postal-code prefix), every filter change loading anew with only the newest answer shown;
// the entry page's entry (handed over, loaded, or none), who may manage it, the contact
// record and the deletion; the form's checks, the place lookup (against the map-services
// stand-in), and what a save writes.
#include "ui/market/market_fixture.h"

#include "presentation/market/market_actions.h"
#include "presentation/market/market_entries_model.h"
#include "presentation/market/market_entry_detail_model.h"
#include "presentation/market/market_entry_form_model.h"
#include "presentation/market/market_entry_values.h"
#include "presentation/market/market_vocabulary_access.h"
#include "services/geocoding/postal_code_geocoding_helper.h"
#include "support/map_services_stand_in.h"
#include "support/zero_timers.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace hortana;
using presentation::MarketEntriesModel;
using presentation::MarketEntryDetailModel;
using presentation::MarketEntryFormModel;

namespace {

class MarketModelsTest : public test::MarketTest
{
protected:
    // Reads the ids through the model's role in row order, so comparisons check what a view would
    // get, order included.
    static QStringList ids(const MarketEntriesModel &model)
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.data(model.index(row), MarketEntriesModel::EntryIdRole).toString();
        return list;
    }
};

TEST_F(MarketModelsTest, TheCategoryIsMatchedExactlyAndThePostalCodeAsAPrefix)
{
    // Each entry differs in one way that matters: b has a capital in its category and a space in
    // its code, c has the digits 80 but not at the start, and d shares only the first two digits
    // with a.
    const QList<domain::MarketEntryWithUser> entries{entry(u"a"_qs, u"event"_qs, u"80331"_qs),
                                                     entry(u"b"_qs, u"Land"_qs, u"8 0331"_qs),
                                                     entry(u"c"_qs, u"land"_qs, u"08031"_qs),
                                                     entry(u"d"_qs, u"event"_qs, u"80233"_qs)};
    struct Case
    {
        const char *category;
        const char *postalCode;
        QStringList kept;
    };
    // Spaces count on neither side of the postal-code match. "80 3" is compared as 803, so it
    // keeps a (80331) and b ("8 0331", read as 80331) but drops c (08031) and d (80233). "land"
    // keeps c and not b, whose category is "Land". "803311" is longer than the codes it would
    // match, so nothing is left, and an empty filter keeps everything.
    const Case cases[] = {
        {"", "", {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
        {"event", "", {u"a"_qs, u"d"_qs}},
        {"land", "", {u"c"_qs}},
        {"", "80", {u"a"_qs, u"b"_qs, u"d"_qs}},
        {"", "80 3", {u"a"_qs, u"b"_qs}},
        {"event", "803", {u"a"_qs}},
        {"", "803311", {}},
    };
    for (const Case &c : cases) {
        // Names the filter pair in a failure message, as the loop runs the same expectation for
        // all the cases.
        SCOPED_TRACE(std::string(c.category) + " / " + c.postalCode);
        QStringList kept;
        for (const auto &e : MarketEntriesModel::filtered(entries, QString::fromUtf8(c.category),
                                                          QString::fromUtf8(c.postalCode)))
            kept << e.id;
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(MarketModelsTest, EveryFilterChangeLoadsAgainAndOnlyTheNewestAnswerCounts)
{
    lists[u"all"_qs] = {entry(u"a"_qs, u"event"_qs, u"80331"_qs), entry(u"b"_qs, u"seeds"_qs, u"10115"_qs)};
    MarketEntriesModel model;
    model.setCategory(u"seeds"_qs); // before the first load: no load of its own
    EXPECT_TRUE(loads.isEmpty());
    model.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == u"loaded"_qs; }, 5000));
    // The category chosen before the load is applied to its answer: b is the only seeds entry.
    EXPECT_EQ(ids(model), QStringList{u"b"_qs});

    // The first of two loads answers last, with an older list: it is dropped.
    holdLoads[u"all"_qs] = 1;
    // Clearing the category starts the load that is held. It uses up the count of 1, so the load
    // started by the postal code below goes straight through.
    model.setCategory(QString());
    // Added between the two loads, so c can show that the list on screen came from a load made
    // after the filter change.
    lists[u"all"_qs].append(entry(u"c"_qs, u"tools"_qs, u"80335"_qs));
    model.setPostalCode(u" 80 "_qs);
    EXPECT_EQ(model.postalCode(), u"80"_qs) << "kept trimmed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == u"loaded"_qs; }, 5000));
    // The gate is still shut, so this is the second load's answer: 80331 and 80335 start with 80,
    // while b's 10115 does not.
    EXPECT_EQ(ids(model), (QStringList{u"a"_qs, u"c"_qs}));
    gate.open();
    // The gate is a zero timer: once a later one has fired, the held answer has come.
    ASSERT_TRUE(test::earlierZeroTimersFired());
    EXPECT_EQ(ids(model), (QStringList{u"a"_qs, u"c"_qs})) << "the older answer came too late";
    // One explicit load and one for each of the two filter changes; the category set before the
    // first load adds none.
    EXPECT_EQ(loads.size(), 3);
    // Three although the filters leave two rows, so this number is not the row count.
    EXPECT_EQ(model.loadedCount(), 3);

    // The failure is looked up per load, so the model that has just shown entries now gets an
    // error, and its old rows must go.
    failing[u"all"_qs] = u"the cloud said no"_qs;
    model.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() == u"error"_qs; }, 5000));
    EXPECT_EQ(model.errorText(), u"the cloud said no"_qs);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(MarketModelsTest, TheEntryPageShowsTheEntryItIsGivenOrLoadsOneAndNoneIsNotFound)
{
    // Only e1 can be fetched. The handed-over e9 is not stored, so its case can reach "loaded"
    // only through the values it was given.
    stored = {entry(u"e1"_qs, u"seeds"_qs, u"80331"_qs)};
    struct Case
    {
        const char *name;
        QVariant given;
        const char *id;
        const char *status;
    };
    // A given entry needs no id, and an id is used when nothing is given. With neither there is
    // nothing to fetch, and the page must still leave "loading" and end in "notFound".
    const Case cases[] = {
        {"handed over", presentation::marketEntryValues(entry(u"e9"_qs, u"tools"_qs, u"1"_qs)), "", "loaded"},
        {"loaded by id", QVariant(), "e1", "loaded"},
        {"unknown id (or a blocked author)", QVariant(), "e2", "notFound"},
        {"neither", QVariant(), "", "notFound"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so no status is carried over from the case before.
        MarketEntryDetailModel detail;
        detail.start(c.given, QString::fromUtf8(c.id));
        ASSERT_TRUE(QTest::qWaitFor([&] { return detail.status() != u"loading"_qs; }, 5000));
        EXPECT_EQ(detail.status().toStdString(), c.status);
    }
}

TEST_F(MarketModelsTest, OnlyTheAuthorAndAdministratorsManageAnEntry)
{
    struct Case
    {
        const char *author;
        const char *role;
        bool manage;
        bool author_;
    };
    // The signed-in user has the id "me". Being the author gives both rights, while an
    // administrator may manage ida's entry without counting as its author; that is why the two
    // answers are checked apart.
    const Case cases[] = {{"me", "user", true, true}, {"ida", "user", false, false}, {"ida", "admin", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.author) + " " + c.role);
        // Set before the model starts, so the rights are worked out with this case's role.
        user.role = QString::fromUtf8(c.role);
        MarketEntryDetailModel detail;
        detail.start(presentation::marketEntryValues(entry(u"e1"_qs, u"seeds"_qs, u"1"_qs, true, QString::fromUtf8(c.author))),
                     QString());
        // Read without waiting: an entry that is handed over is there as soon as start() returns.
        EXPECT_EQ(detail.canManage(), c.manage);
        EXPECT_EQ(detail.isAuthor(), c.author_);
    }
}

TEST_F(MarketModelsTest, TheContactRecordNamesTheEntryAndItsFirstPhotoOrNull)
{
    domain::MarketEntryWithUser withPhotos = entry(u"e1"_qs, u"seeds"_qs, u"1"_qs);
    // Two photos, so the record has to choose, and the first one is expected.
    withPhotos.imageUrls = {u"market/market_images/1_0.jpg"_qs, u"market/market_images/1_1.jpg"_qs};
    MarketEntryDetailModel detail;
    detail.start(presentation::marketEntryValues(withPhotos), QString());
    const QVariantMap record = detail.contactRecord();
    // The map keeps its keys sorted, so this list is in alphabetical order. Comparing all the keys
    // also fails on an additional one.
    EXPECT_EQ(record.keys(), (QStringList{u"category"_qs, u"id"_qs, u"image_url"_qs, u"name"_qs, u"type"_qs}));
    EXPECT_EQ(record.value(u"type"_qs).toString(), u"market_entry"_qs);
    EXPECT_EQ(record.value(u"id"_qs).toString(), u"e1"_qs);
    EXPECT_EQ(record.value(u"name"_qs).toString(), u"Entry e1"_qs);
    EXPECT_EQ(record.value(u"category"_qs).toString(), u"seeds"_qs);
    EXPECT_EQ(record.value(u"image_url"_qs).toString(), u"market/market_images/1_0.jpg"_qs);

    MarketEntryDetailModel bare;
    bare.start(presentation::marketEntryValues(entry(u"e2"_qs, u"tools"_qs, u"1"_qs)), QString());
    EXPECT_TRUE(bare.contactRecord().value(u"image_url"_qs).isNull()) << "no photo: null";
}

TEST_F(MarketModelsTest, ADeletionSaysWhetherItWentThrough)
{
    MarketEntryDetailModel detail;
    detail.start(presentation::marketEntryValues(entry(u"e1"_qs, u"seeds"_qs, u"1"_qs, true, u"me"_qs)), QString());
    // Both spies are connected before the first removal, as a signal sent earlier would be missed.
    QSignalSpy done(&detail, &MarketEntryDetailModel::removed);
    QSignalSpy refused(&detail, &MarketEntryDetailModel::removeFailed);
    detail.remove();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 1; }, 5000));
    // Set only after the first deletion went through, so the same model reports one success and
    // then one refusal.
    writeFailure = u"Fehler beim Löschen des Market-Eintrags: no"_qs;
    detail.remove();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.size() == 1; }, 5000));
    // The id appears twice because the scripted backend records a removal before it refuses it.
    EXPECT_EQ(removed, (QStringList{u"e1"_qs, u"e1"_qs}));
}

TEST_F(MarketModelsTest, ANewEntryStartsFromTheProfilesCountryOrGermany)
{
    // The fixture's user has no country yet, so the entry falls back to DE; one line below the
    // profile gets AT and the next entry follows it.
    EXPECT_EQ(presentation::MarketActions::blankEntry(u""_qs).value(u"countryCode"_qs).toString(), u"DE"_qs);
    user.locationCountry = u"AT"_qs;
    const QVariantMap event = presentation::MarketActions::blankEntry(u"event"_qs);
    EXPECT_EQ(event.value(u"countryCode"_qs).toString(), u"AT"_qs);
    EXPECT_EQ(event.value(u"category"_qs).toString(), u"event"_qs);
    EXPECT_EQ(event.value(u"userId"_qs).toString(), u"me"_qs);
    // A blank entry starts as an offer, not as a request.
    EXPECT_TRUE(event.value(u"isOffer"_qs).toBool());
    signedIn = false;
    EXPECT_TRUE(presentation::MarketActions::blankEntry(u""_qs).isEmpty()) << "nobody signed in: no form";
}

TEST_F(MarketModelsTest, BlankFieldsAndNoCategoryKeepTheFormOpenWithItsValues)
{
    MarketEntryFormModel form;
    form.setInitialEntry(presentation::MarketActions::blankEntry(QString()));
    // Two spaces only: the title has to count as missing although the text is not empty.
    form.setProperty("title", u"  "_qs);
    form.setProperty("description", u"Beans"_qs);
    EXPECT_FALSE(form.submit());
    // The checks do not stop at the first problem: title, postal code and category each get their
    // message from one submit, while the filled description gets none.
    EXPECT_EQ(form.titleError(), u"tFIELD_REQUIRED"_qs);
    EXPECT_EQ(form.descriptionError(), QString());
    EXPECT_EQ(form.postalCodeError(), u"tFIELD_REQUIRED"_qs);
    EXPECT_EQ(form.categoryError(), u"tPLEASE_SELECT_CATEGORY"_qs);
    EXPECT_EQ(form.property("description").toString(), u"Beans"_qs);
    // A form that fails its checks must not reach the backend.
    EXPECT_TRUE(inserted.isEmpty());
}

TEST_F(MarketModelsTest, ThePlaceIsLookedUpOnlyWhenItIsNewChangedOrHasNoPoint)
{
    // The app's geocoder against the map-services stand-in: what reaches the service and
    // what the save stores.
    test::MapServicesStandIn service;
    ASSERT_TRUE(service.start());
    QNetworkAccessManager network;
    // A very short pace, so that the requests of the cases do not hold each other up.
    services::NominatimPace pace{std::chrono::milliseconds(1)};
    // Each case asks a geocoder of its own, whose cache knows nothing yet.
    std::optional<services::PostalCodeGeocodingHelper> geocoder;
    // Starts from the fixture's installed backend and replaces the lookup alone, so inserts and
    // updates are still recorded in the fixture's lists.
    presentation::MarketBackend backend = presentation::MarketBackend::current();
    // Captures the optional by reference, not the geocoder in it: the backend is installed once,
    // and each case's new geocoder is reached through the same callable. It may be called only
    // after the first emplace below.
    backend.geocode = [&geocoder](QString country, QString postalCode) {
        return geocoder->resolve(std::move(country), std::move(postalCode));
    };
    presentation::MarketBackend::install(backend);

    struct Case
    {
        const char *name;
        bool isNew;
        const char *postal;
        const char *profileCountry;
        double lat;
        double lng;
        bool lookup;
    };
    // The stored entry: 80331 in "DE" at 48.1, 11.5 (or the case's point).
    const Case cases[] = {
        {"new entry", true, "80331", "DE", 0, 0, true},
        {"unchanged", false, "80331", "DE", 48.1, 11.5, false},
        {"changed code", false, "80333", "DE", 48.1, 11.5, true},
        {"changed country", false, "80331", "AT", 48.1, 11.5, true},
        {"no point", false, "80331", "DE", 0, 0, true},
        {"one coordinate 0", false, "80331", "DE", 0, 11.5, false},
        {"unresolvable code", true, test::MapServicesStandIn::unresolvablePostalCode, "DE", 0, 0, true},
        {"changed to an unresolvable code", false, test::MapServicesStandIn::unresolvablePostalCode, "DE", 48.1, 11.5,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the geocoder of the case before, cache included; otherwise the repeated 80331
        // in DE could be answered without a request and the count would be wrong.
        geocoder.emplace(network, QUrl(service.hosts().nominatim), pace);
        // Requests and writes are emptied for every case, since the checks below count from zero.
        service.clearRequests();
        inserted.clear();
        updated.clear();
        // The form takes the country from the author's own profile. In the changed-country case
        // the entry holds DE and the profile AT, so AT is saved and looked up.
        user.locationCountry = QString::fromUtf8(c.profileCountry);
        // A local entry that hides the fixture's list of the same name. Its author is the
        // signed-in user, so the edit follows that user's profile country.
        domain::MarketEntryWithUser stored = entry(u"e1"_qs, u"seeds"_qs, u"80331"_qs, true, u"me"_qs);
        stored.latitude = c.lat;
        stored.longitude = c.lng;
        MarketEntryFormModel form;
        form.setInitialEntry(c.isNew ? presentation::MarketActions::blankEntry(QString())
                                     : presentation::marketEntryValues(stored));
        form.setProperty("title", u"Beans"_qs);
        form.setProperty("description", u"Runner beans"_qs);
        form.setProperty("category", u"seeds"_qs);
        form.setProperty("postalCode", QString::fromUtf8(c.postal));
        ASSERT_TRUE(form.submit());
        // Either list may get the write, so their sizes are added. Waiting for the form to stop
        // saving as well means the case ends with nothing in flight.
        ASSERT_TRUE(QTest::qWaitFor([&] { return inserted.size() + updated.size() == 1 && !form.saving(); }, 5000));
        const domain::MarketEntry saved = c.isNew ? inserted.first() : updated.first();

        const QString country = QString::fromUtf8(c.profileCountry);
        EXPECT_EQ(saved.countryCode, country);
        // The total and the count for this country and code are checked together: the total alone
        // would accept a request for the wrong place, the other alone an additional one.
        EXPECT_EQ(service.postalCodeRequestTotal(), c.lookup ? 1 : 0);
        EXPECT_EQ(service.postalCodeRequests(country, QString::fromUtf8(c.postal)), c.lookup ? 1 : 0);
        const auto found = test::MapServicesStandIn::postalCodePoint(country, QString::fromUtf8(c.postal));
        // Three outcomes: without a lookup the entry keeps its point, a resolved code gives the
        // service's point with x as latitude and y as longitude, and an unresolved one gives 0, 0.
        // An edit to an unresolvable code therefore loses 48.1, 11.5 and does not keep the point
        // of the old place.
        const double lat = !c.lookup ? c.lat : found ? found->x() : 0.0;
        const double lng = !c.lookup ? c.lng : found ? found->y() : 0.0;
        EXPECT_DOUBLE_EQ(saved.latitude, lat);
        EXPECT_DOUBLE_EQ(saved.longitude, lng);
    }
}

TEST_F(MarketModelsTest, ANewEntryIsStoredOnceWithItsPointOrNoneAndTrimmed)
{
    // The only point the scripted lookup knows; any other code is answered with none.
    points[u"80331"_qs] = {48.137, 11.575};
    MarketEntryFormModel form;
    form.setInitialEntry(presentation::MarketActions::blankEntry(QString()));
    form.setProperty("title", u" Beans "_qs);
    form.setProperty("description", u"Runner beans"_qs);
    form.setProperty("postalCode", u"80331 "_qs);
    form.setProperty("category", u"seeds"_qs);
    form.setAvailableUntil(QDate(2027, 3, 14));
    QSignalSpy submitted(&form, &MarketEntryFormModel::submitted);
    // Keeps the insert pending, which leaves time to look at the form while it is saving.
    holdWrites = true;
    ASSERT_TRUE(form.submit());
    // The insert is recorded before it waits for the gate, so one recorded entry and a form that
    // is still saving can be seen at the same moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inserted.size() == 1; }, 5000));
    EXPECT_TRUE(form.saving());
    EXPECT_FALSE(form.submit()) << "a second press while saving stores nothing";
    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return submitted.size() == 1; }, 5000));
    // The signal's first argument tells an update (true) from a new entry (false).
    EXPECT_FALSE(submitted.first().first().toBool()) << "a new entry";
    ASSERT_EQ(inserted.size(), 1);
    // Refers into the list, which the second form's insert may reallocate, so it is to be used
    // only before that insert.
    const domain::MarketEntry &stored = inserted.first();
    // The form sends a new entry without an id.
    EXPECT_TRUE(stored.id.isEmpty());
    EXPECT_EQ(stored.userId, u"me"_qs);
    EXPECT_EQ(stored.countryCode, u"DE"_qs);
    EXPECT_EQ(stored.title, u"Beans"_qs);
    EXPECT_EQ(stored.postalCode, u"80331"_qs);
    EXPECT_DOUBLE_EQ(stored.latitude, 48.137);
    EXPECT_DOUBLE_EQ(stored.longitude, 11.575);
    ASSERT_TRUE(stored.availableUntil.has_value());
    EXPECT_EQ(*stored.availableUntil, QDate(2027, 3, 14).startOfDay()) << "the local day at midnight";
    EXPECT_TRUE(stored.imageUrls.isEmpty());
    // One lookup, and with the trimmed code: the field held "80331 " with a space at the end.
    EXPECT_EQ(lookups, QStringList{u"DE-80331"_qs});

    // An unknown code is stored without a point.
    MarketEntryFormModel second;
    second.setInitialEntry(presentation::MarketActions::blankEntry(QString()));
    second.setProperty("title", u"Tools"_qs);
    second.setProperty("description", u"A spade"_qs);
    second.setProperty("postalCode", u"99999"_qs);
    second.setProperty("category", u"tools"_qs);
    ASSERT_TRUE(second.submit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return inserted.size() == 2 && !second.saving(); }, 5000));
    // 99999 has no point, so the lookup gives none. The save still goes through, with 0, 0
    // standing for no point.
    EXPECT_EQ(inserted[1].latitude, 0.0);
    EXPECT_EQ(inserted[1].longitude, 0.0);
}

TEST_F(MarketModelsTest, AnEditKeepsPhotosAndPointAndAnAdministratorsEditKeepsAuthorAndCountry)
{
    domain::MarketEntryWithUser own = entry(u"e1"_qs, u"seeds"_qs, u"80331"_qs, true, u"me"_qs);
    own.latitude = 48.1;
    own.longitude = 11.5;
    own.imageUrls = {u"market/market_images/1_0.jpg"_qs};
    // Half an hour before midnight UTC: in a time zone ahead of UTC by that much or more the local
    // day is already 15 March. The form's text is compared with the cards' own helper and not with
    // a fixed date, so the check holds in any zone.
    own.availableUntil = QDateTime(QDate(2027, 3, 14), QTime(23, 30), Qt::UTC);
    MarketEntryFormModel form;
    form.setInitialEntry(presentation::marketEntryValues(own));
    EXPECT_FALSE(form.isNew());
    EXPECT_EQ(form.availableUntilText(), presentation::MarketVocabularyAccess::dayText(*own.availableUntil))
        << "the day the cards show";
    form.setProperty("title", u"Beans, more"_qs);
    // A null pointer in the variant stands for no date and clears the one the entry came with.
    form.setAvailableUntil(QVariant::fromValue(nullptr));
    QSignalSpy submitted(&form, &MarketEntryFormModel::submitted);
    ASSERT_TRUE(form.submit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return submitted.size() == 1; }, 5000));
    EXPECT_TRUE(submitted.first().first().toBool()) << "an update";
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0].id, u"e1"_qs);
    EXPECT_EQ(updated[0].imageUrls, own.imageUrls);
    // The user's profile names no country here, and the entry's DE still counts as unchanged, so
    // the point is kept.
    EXPECT_EQ(updated[0].latitude, 48.1) << "unchanged place: no lookup";
    EXPECT_FALSE(updated[0].availableUntil.has_value()) << "a cleared date is stored as none";
    EXPECT_TRUE(lookups.isEmpty());

    // An administrator edits another user's entry from Austria: author and country stay.
    user.role = u"admin"_qs;
    // Differs from the entry's AT on purpose: a form that took the administrator's country would
    // store FR and ask for a new point, and both are checked below.
    user.locationCountry = u"FR"_qs;
    domain::MarketEntryWithUser theirs = entry(u"e2"_qs, u"tools"_qs, u"5020"_qs, false, u"ida"_qs);
    theirs.countryCode = u"AT"_qs;
    theirs.latitude = 47.8;
    theirs.longitude = 13.0;
    MarketEntryFormModel admin;
    admin.setInitialEntry(presentation::marketEntryValues(theirs));
    admin.setProperty("description", u"Checked by the moderators"_qs);
    ASSERT_TRUE(admin.submit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return updated.size() == 2 && !admin.saving(); }, 5000));
    EXPECT_EQ(updated[1].userId, u"ida"_qs);
    EXPECT_EQ(updated[1].countryCode, u"AT"_qs);
    // The list is still empty after both edits, so neither of them asked for a place.
    EXPECT_TRUE(lookups.isEmpty());
}

TEST_F(MarketModelsTest, AFailedSaveNamesTheCauseAndKeepsTheForm)
{
    writeFailure = u"Fehler beim Einfügen des Market-Eintrags: offline"_qs;
    MarketEntryFormModel form;
    form.setInitialEntry(presentation::MarketActions::blankEntry(QString()));
    form.setProperty("title", u"Beans"_qs);
    form.setProperty("description", u"Runner beans"_qs);
    form.setProperty("postalCode", u"80331"_qs);
    form.setProperty("category", u"seeds"_qs);
    // Connected before the submit, so the failure cannot be missed.
    QSignalSpy failed(&form, &MarketEntryFormModel::failed);
    ASSERT_TRUE(form.submit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 1; }, 5000));
    // The message is the form's own text followed by the backend's cause, unchanged.
    EXPECT_EQ(failed.first().first().toString(),
              u"tENTRY_SUBMIT_FAILED: Fehler beim Einfügen des Market-Eintrags: offline"_qs);
    EXPECT_FALSE(form.saving());
    EXPECT_EQ(form.property("title").toString(), u"Beans"_qs);
    // True says that the form took the submit, not that the save succeeded: the scripted failure
    // is still set.
    EXPECT_TRUE(form.submit()) << "the form can be sent again";
}

} // namespace
