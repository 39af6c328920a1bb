// The gardens' postal-code geocoding run against a cloud of its own and the map-services
// stand-in: which gardens are looked up and written, what refused and broken answers do,
// the spacing of the requests, and one run at a time.
#include "services/geocoding/garden_geocoder.h"

#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/await_task.h"
#include "support/captured_logs.h"
#include "support/map_services_stand_in.h"

#include <QNetworkAccessManager>

using namespace hortana;
using services::GardenGeocoder;
using test::MapServicesStandIn;

namespace {

class GardenGeocoderTest : public test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        ASSERT_TRUE(standIn.start());
        admin = client();
        const test::TestUser me = signedInUser(*admin, u"geocoding-admin"_qs);
        sql(u"UPDATE users SET role = 'admin' WHERE id = '%1'"_qs.arg(me.id));
        auto ownerCloud = client();
        owner = signedInUser(*ownerCloud, u"geocoding-owner"_qs).id;
        // Only this test's gardens lack a position in this cloud.
        sql(u"DELETE FROM gardens WHERE lat IS NULL OR lon IS NULL"_qs);
        geocoder = std::make_unique<GardenGeocoder>(*admin, network, QUrl(standIn.hosts().nominatim));
    }

    // Another user's garden; a null text leaves the column empty.
    QString garden(const QString &postalCode, const QString &countryCode, const QString &lat = u"NULL"_qs,
                   const QString &lon = u"NULL"_qs)
    {
        // A null text becomes the bare word NULL, other text is quoted. Coordinates are not
        // quoted, so they must be a number or NULL.
        const auto text = [](const QString &value) { return value.isNull() ? u"NULL"_qs : u"'"_qs + value + u"'"_qs; };
        return sqlValue(u"INSERT INTO gardens (user_id, name, postal_code, country_code, lat, lon) "
                        "VALUES ('%1', 'Garten', %2, %3, %4, %5) RETURNING id"_qs
                            .arg(owner, text(postalCode), text(countryCode), lat, lon));
    }
    QString position(const QString &id)
    {
        // PostgreSQL rounds to a number of digits only for numeric, hence the cast. A missing
        // coordinate becomes '-', since one NULL would turn the whole joined text into NULL:
        // latitude 1.5 without a longitude reads "1.5000 -".
        return sqlValue(u"SELECT coalesce(round(lat::numeric, 4)::text, '-') || ' ' || "
                        "coalesce(round(lon::numeric, 4)::text, '-') FROM gardens WHERE id = %1"_qs.arg(id));
    }
    static QString expected(const QString &country, const QString &code)
    {
        const auto point = MapServicesStandIn::postalCodePoint(country, code);
        return u"%1 %2"_qs.arg(point->x(), 0, 'f', 4).arg(point->y(), 0, 'f', 4);
    }
    // The gaps between consecutive postal-code searches, in milliseconds.
    QList<qint64> gaps() const
    {
        // n requests give n - 1 gaps: times 0, 1200 and 2500 give 1200 and 1300. With fewer than
        // two requests the list is empty, and a loop over it checks nothing.
        QList<qint64> times;
        for (const MapServicesStandIn::Request &request : standIn.requests())
            times << request.atMs;
        QList<qint64> result;
        for (qsizetype i = 1; i < times.size(); ++i)
            result << times[i] - times[i - 1];
        return result;
    }

    MapServicesStandIn standIn;
    QNetworkAccessManager network;
    std::unique_ptr<infrastructure::SupabaseCloudService> admin;
    QString owner;
    // Declared last and so destroyed first, while the client and the network manager it was built
    // with still exist.
    std::unique_ptr<GardenGeocoder> geocoder;
};

} // namespace

TEST_F(GardenGeocoderTest, GardensWithACodeAndCountryGetBothCoordinatesAndTheOthersAreLeftAlone)
{
    const QString berlin = garden(u"10115"_qs, u"DE"_qs);
    const QString halfPlaced = garden(u"64283"_qs, u"DE"_qs, u"10.5"_qs);
    const QString placed = garden(u"1010"_qs, u"AT"_qs, u"1.5"_qs, u"2.5"_qs);
    const QString noCountry = garden(u"80331"_qs, u""_qs);
    const QString noCode = garden(QString(), u"DE"_qs);
    const QString unknown = garden(QString::fromLatin1(MapServicesStandIn::unresolvablePostalCode), u"DE"_qs);
    const QString garbled = garden(QString::fromLatin1(MapServicesStandIn::nonNumericPostalCode), u"DE"_qs);
    test::CapturedLogs logs;

    EXPECT_TRUE(test::awaitTask(geocoder->geocodeMissingGardens()));

    EXPECT_EQ(position(berlin), expected(u"de"_qs, u"10115"_qs));
    EXPECT_EQ(position(halfPlaced), expected(u"de"_qs, u"64283"_qs)) << "one missing coordinate: both are written";
    EXPECT_EQ(position(placed), u"1.5000 2.5000"_qs);
    EXPECT_EQ(position(noCountry), u"- -"_qs);
    EXPECT_EQ(position(noCode), u"- -"_qs);
    EXPECT_EQ(position(unknown), u"- -"_qs);
    EXPECT_EQ(position(garbled), u"- -"_qs);

    // Of the seven gardens, four are asked for: the two that get a position, the unknown code and
    // the garbled one.
    EXPECT_EQ(standIn.postalCodeRequestTotal(), 4) << "the placed garden and the two without code or country ask nothing";
    EXPECT_EQ(standIn.postalCodeRequests(u"AT"_qs, u"1010"_qs), 0);
    EXPECT_EQ(standIn.postalCodeRequests(u""_qs, u"80331"_qs), 0);
    for (const MapServicesStandIn::Request &request : standIn.requests()) {
        EXPECT_EQ(request.path, u"/nominatim/search"_qs);
        EXPECT_EQ(request.query.queryItemValue(u"country"_qs), u"DE"_qs);
        EXPECT_EQ(request.query.queryItemValue(u"format"_qs), u"json"_qs);
        EXPECT_EQ(request.query.queryItemValue(u"limit"_qs), u"1"_qs);
        // Nominatim's usage policy asks applications to identify themselves and to limit their
        // rate, so both the agent and the gaps are checked.
        EXPECT_EQ(request.userAgent, "Hortana-App");
    }
    for (const qint64 gap : gaps())
        EXPECT_GE(gap, GardenGeocoder::pauseAfterRequest.count()) << "every request waits for the one before";

    // The list must match exactly, so the code without a result adds no error; only the answer
    // that cannot be read does.
    EXPECT_EQ(logs.errors(), QStringList{u"Geocoding failed for garden "_qs + garbled})
        << logs.all().join(u'\n').toStdString();
    EXPECT_TRUE(logs.anyContains(u"\"lat\" is not a number"_qs));
}

TEST_F(GardenGeocoderTest, RefusedAndFailedLookupsWriteNothingLogNothingAndStillKeepThePace)
{
    for (const int status : {429, 500}) {
        SCOPED_TRACE(status);
        standIn.clearRequests();
        standIn.setPostalCodeStatus(status);
        const QString first = garden(u"10115"_qs, u"DE"_qs);
        const QString second = garden(u"64283"_qs, u"DE"_qs);
        test::CapturedLogs logs;

        EXPECT_TRUE(test::awaitTask(geocoder->geocodeMissingGardens()));

        EXPECT_EQ(position(first), u"- -"_qs);
        EXPECT_EQ(position(second), u"- -"_qs);
        // Two requests mean that the refusal of the first neither ends the run nor is tried again.
        EXPECT_EQ(standIn.postalCodeRequestTotal(), 2);
        EXPECT_TRUE(logs.errors().isEmpty()) << logs.errors().join(u'\n').toStdString();
        for (const qint64 gap : gaps())
            EXPECT_GE(gap, GardenGeocoder::pauseAfterRequest.count());
        // Both gardens still lack a position, so the next pass would look them up again beside its
        // own two.
        sql(u"DELETE FROM gardens WHERE id IN (%1, %2)"_qs.arg(first, second));
    }
}

TEST_F(GardenGeocoderTest, ASecondRunWhileOneIsUnderWaySendsNothing)
{
    const QString first = garden(u"10115"_qs, u"DE"_qs);
    const QString second = garden(u"64283"_qs, u"DE"_qs);

    // A QCoro task starts when the function is called, not when it is awaited, so the first run is
    // already under way at the next line.
    QCoro::Task<bool> running = geocoder->geocodeMissingGardens();
    EXPECT_TRUE(geocoder->isRunning());
    EXPECT_FALSE(test::awaitTask(geocoder->geocodeMissingGardens())) << "the second press starts nothing";
    EXPECT_TRUE(test::awaitTask(std::move(running)));
    EXPECT_FALSE(geocoder->isRunning());

    EXPECT_EQ(standIn.postalCodeRequestTotal(), 2) << "each garden asked for once";
    EXPECT_EQ(position(first), expected(u"de"_qs, u"10115"_qs));
    EXPECT_EQ(position(second), expected(u"de"_qs, u"64283"_qs));

    // Once it has ended, a new run may start; it finds nothing left to do.
    EXPECT_TRUE(test::awaitTask(geocoder->geocodeMissingGardens()));
    // Both gardens have their coordinates by now, so the third call completes without a request.
    EXPECT_EQ(standIn.postalCodeRequestTotal(), 2);
}

TEST_F(GardenGeocoderTest, ARunWithoutTheAdministratorsRoleWritesNoOtherUsersGarden)
{
    auto plainCloud = client();
    (void)signedInUser(*plainCloud, u"geocoding-plain"_qs);
    const QString hidden = garden(u"10115"_qs, u"DE"_qs);
    // Shown to everyone, so the run finds it and asks for it; the server refuses the write.
    const QString shown = garden(u"64283"_qs, u"DE"_qs);
    sql(u"UPDATE gardens SET public_visibility = 'public' WHERE id = %1"_qs.arg(shown));
    GardenGeocoder plain(*plainCloud, network, QUrl(standIn.hosts().nominatim));
    // A refused write does not make the run answer false.
    EXPECT_TRUE(test::awaitTask(plain.geocodeMissingGardens()));
    EXPECT_EQ(standIn.postalCodeRequests(u"DE"_qs, u"10115"_qs), 0) << "a private garden of another user is not read";
    EXPECT_EQ(position(hidden), u"- -"_qs);
    EXPECT_EQ(position(shown), u"- -"_qs);
}
