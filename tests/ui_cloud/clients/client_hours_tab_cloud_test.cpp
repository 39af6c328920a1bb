// A client's hours tab against the local cloud in a German formatting locale: hours
// typed with a comma, the refused ones, "NaN" that passes the check but is never sent,
// the card and delete texts, the totals, and the CSV export into the export folder and
// on to the share, with its empty and its failing case.
#include "ui_cloud/clients/client_records_scene.h"

#include "support/captured_logs.h"

#include <QFile>

using hortana::test::UiHarness;

namespace {

// Rows get into the table in two ways: book writes them with SQL behind the tab's back, while
// addHours goes through the dialog as a user would. The tests therefore call openTab after
// booking, since it loads the page and returns only once the model has stopped loading. What the
// tab shows is then read from the model's properties, what was stored through sqlValue, and
// messages through snackShown. Hours and rates typed in the dialog follow the German locale; those
// given to book are SQL literals.
class ClientHoursTabCloudTest : public hortana::test::ClientRecordsScene
{
protected:
    void SetUp() override
    {
        ClientRecordsScene::SetUp();
        // The base class's TearDown sets the locale back, so this class needs no TearDown of its
        // own.
        useLocale("de_DE.UTF-8");
    }
    // A page that does not load adds the harness's errors to the test output and returns false, so
    // callers wrap the call in ASSERT_TRUE and stop before model() is used on a page that is not
    // there.
    bool openTab(const QString &clientId, const QString &clientName, QSize size = {1000, 700})
    {
        if (!ui.loadPage(u"Hortana.Clients"_qs, u"ClientHoursTab"_qs,
                         {{u"clientId"_qs, clientId}, {u"clientName"_qs, clientName}}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return UiHarness::waitFor([&] { return !model()->property("loading").toBool(); });
    }
    // Looked up on each call rather than kept, because a test may load the page more than once and
    // must then read the model of the current page.
    QObject *model() const { return ui.item(u"clientHoursTab"_qs)->property("model").value<QObject *>(); }
    QVariantList entries() const { return model()->property("entries").toList(); }
    QString rows(const QString &clientId)
    {
        return sqlValue(u"SELECT count(*) FROM client_time_entries WHERE client_id = '%1'"_qs.arg(clientId));
    }
    // Hours and rate go into the statement without quotes, so they need a decimal point ("2.5"),
    // and "NULL" books an entry without a rate.
    void book(const QString &clientId, const QDate &day, const QString &hours, const QString &rate)
    {
        sql(u"INSERT INTO client_time_entries (client_id, user_id, date, hours, hourly_rate) VALUES "
            "('%1', '%2', '%3', %4, %5)"_qs.arg(clientId, m_user.id, day.toString(Qt::ISODate), hours, rate));
    }
    // Opens the add dialog, types hours and rate and saves.
    void addHours(const QString &hours, const QString &rate)
    {
        // A failed ASSERT in this helper leaves only the helper, not the calling test, which goes
        // on to its own checks.
        ASSERT_TRUE(ui.click(u"clientHoursAdd"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"clientHoursHoursField"_qs) != nullptr; }));
        ASSERT_TRUE(ui.settlePopups());
        // An empty argument types nothing and leaves the field as the dialog opened it; this is
        // how the tests save without hours or without a rate.
        if (!hours.isEmpty()) {
            ASSERT_TRUE(ui.type(find(u"clientHoursHoursField"_qs), hours));
        }
        if (!rate.isEmpty()) {
            ASSERT_TRUE(ui.type(find(u"clientHoursRateField"_qs), rate));
        }
        ASSERT_TRUE(ui.click(find(u"recordDialogSave"_qs)));
        ASSERT_TRUE(ui.settlePopups());
    }
};

} // namespace

TEST_F(ClientHoursTabCloudTest, HoursAreTakenWithACommaAndRefusedUnlessAboveZero)
{
    const QString client = clientNamed(u"Anna"_qs);
    ASSERT_TRUE(openTab(client, u"Anna"_qs));
    EXPECT_TRUE(ui.item(u"clientHoursEmpty"_qs)->isVisible());

    addHours(u"1,5"_qs, u"40"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return entries().size() == 1; }));
    // Both columns are joined in one text, so one query shows that the comma of 1,5 became a
    // decimal point and that the rate arrived with it. The amount expected below is 1.5 × 40 = 60.
    EXPECT_EQ(sqlValue(u"SELECT hours::text || '/' || hourly_rate::text FROM client_time_entries WHERE client_id = '%1'"_qs
                           .arg(client)),
              u"1.5/40.0"_qs);
    // The formatting locale puts a no-break space before the currency sign.
    EXPECT_EQ(entries()[0].toMap().value(u"title"_qs).toString(), u"1.50 h  ·  60,00\u00a0€"_qs);
    // Only the money follows the formatting locale: the hours keep their point (1.50 h) while the
    // amount has a comma.
    EXPECT_EQ(model()->property("totalHours").toString(), u"1.50 h"_qs);
    EXPECT_EQ(model()->property("totalAmount").toString(), u"60,00\u00a0€"_qs);

    // The thousands point is refused too, so 1.234,5 does not pass as 1234.5. The empty text
    // leaves the hours field untouched, and "inf" is turned away here although the spelled-out
    // "Infinity" below passes this check.
    for (const QString &typed : {u"1.234,5"_qs, u"0"_qs, u"-2"_qs, u""_qs, u"0x10"_qs, u"inf"_qs}) {
        SCOPED_TRACE(typed.toStdString());
        // snackShown searches all texts collected so far, so without clearing them the message of
        // the round before would satisfy this one.
        m_snackTexts.clear();
        addHours(typed, QString());
        EXPECT_TRUE(snackShown(u"Please enter a number of hours above 0"_qs));
    }
    for (const QString &typed : {u"NaN"_qs, u"Infinity"_qs}) {
        SCOPED_TRACE(typed.toStdString());
        m_snackTexts.clear();
        hortana::test::CapturedLogs logs;
        addHours(typed, QString());
        // A different message from the one above: these two get past the hours check and fail only
        // at the insert, which the log line confirms.
        EXPECT_TRUE(snackShown(u"The changes could not be saved"_qs));
        EXPECT_TRUE(logs.anyContains(u"insertTimeEntry failed | hours and rate must be finite numbers"_qs));
    }
    // After eight refused tries the 1,5 hours are still the only row.
    EXPECT_EQ(rows(client), u"1"_qs);

    // An empty rate stores none and the card shows the hours only; a negative one is taken.
    addHours(u"2"_qs, QString());
    addHours(u"1"_qs, u"-5"_qs);
    // One wait covers both saves: the first entry plus these two make three.
    ASSERT_TRUE(UiHarness::waitFor([&] { return entries().size() == 3; }));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM client_time_entries WHERE client_id = '%1' AND hourly_rate IS NULL"_qs.arg(
                  client)),
              u"1"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM client_time_entries WHERE client_id = '%1' AND hourly_rate = -5"_qs.arg(
                  client)),
              u"1"_qs);
    // The titles are collected first and searched with contains, so the checks do not depend on
    // how entries of the same day are ordered.
    QStringList titles;
    for (const QVariant &entry : entries())
        titles.append(entry.toMap().value(u"title"_qs).toString());
    EXPECT_TRUE(titles.contains(u"2.00 h"_qs)) << titles.join(u" | "_qs).toStdString();
    EXPECT_TRUE(titles.contains(u"1.00 h  ·  -5,00\u00a0€"_qs)) << titles.join(u" | "_qs).toStdString();
    ui.screenshot(u"client_hours_tab_de"_qs);
}

TEST_F(ClientHoursTabCloudTest, TheDeleteDialogNamesTheDayAndTheHours)
{
    const QString client = clientNamed(u"Anna"_qs);
    book(client, QDate(2026, 3, 14), u"2"_qs, u"NULL"_qs);
    ASSERT_TRUE(openTab(client, u"Anna"_qs, {420, 800}));
    ASSERT_EQ(entries().size(), 1);
    ui.screenshot(u"client_hours_tab_narrow_de"_qs);
    QQuickItem *bin = UiHarness::visualChild(ui.items(u"clientHoursEntry"_qs).value(0), u"recordDelete"_qs);
    ASSERT_TRUE(ui.click(bin));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"clientHoursConfirmDelete"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    // The day is written the German way without leading zeros, 14.3.2026, and the hours again with
    // a point. No amount appears, as the entry has no rate.
    EXPECT_EQ(ui.openPopup(u"clientHoursConfirmDelete"_qs)->property("message").toString(), u"14.3.2026 · 2.00 h"_qs);
    ASSERT_TRUE(ui.click(find(u"confirmDeleteYes"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return entries().isEmpty(); }));
    EXPECT_EQ(rows(client), u"0"_qs);
}

TEST_F(ClientHoursTabCloudTest, TheExportWritesTheFileAndHandsItToTheShare)
{
    const QString name = u"Anna Maria Groß-Berg"_qs;
    const QString client = clientNamed(name);
    ASSERT_TRUE(openTab(client, name));
    // Nothing to export: no file.
    ASSERT_TRUE(ui.click(u"clientHoursExport"_qs));
    EXPECT_TRUE(snackShown(u"There are no hours to export"_qs));
    // The export folder is a temporary one made for this test, so any file in it would have come
    // from this click.
    EXPECT_TRUE(QDir(m_exportDir.path()).entryList(QDir::Files).isEmpty());

    book(client, QDate(2026, 3, 14), u"2.5"_qs, u"40"_qs);
    // C++ turns the doubled backslash into \n, and the E'' string makes that a real line break in
    // the stored text. The export must write it as a space, or the row would be split over two
    // lines.
    sql(u"UPDATE client_time_entries SET description = E'Pruning\\napple trees' WHERE client_id = '%1'"_qs.arg(client));
    // The row was written past the model, which had loaded an empty list, so the tab is opened
    // again.
    ASSERT_TRUE(openTab(client, name));
    // In the file name blanks become underscores, the ß is dropped and the hyphen stays. The date
    // is 14 March 2026, here both the scene's fixed today and the day of the booked entry.
    const QString path = m_exportDir.path() + u"/Anna_Maria_Gro-Berg_stunden_20260314.csv"_qs;
    {
        // The block closes the file at its end, so the old content is on disk before the export
        // starts.
        QFile stale(path); // an earlier export of the day is replaced
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("old and much longer than the new file, which must not keep its tail");
    }
    ASSERT_TRUE(ui.click(u"clientHoursExport"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return m_share.requests.size() == 1; }));
    EXPECT_EQ(m_share.requests[0].files, QStringList{path});
    EXPECT_EQ(m_share.requests[0].subject, u"Hours for "_qs + name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole content is compared, so leftover old bytes would fail here. Numbers keep their
    // point despite the German locale, 2.50 × 40.00 gives 100.00, the name is in UTF-8, and no
    // line break follows the last row.
    EXPECT_EQ(file.readAll(), QByteArray("Datum;Stunden;Stundensatz;Betrag;Beschreibung;Kunde\r\n"
                                         "2026-03-14;2.50;40.00;100.00;Pruning apple trees;")
                                  + name.toUtf8());

    // A folder that cannot be written to: logged and said.
    installBackend(m_exportDir.path() + u"/missing/folder"_qs);
    ASSERT_TRUE(openTab(client, name));
    hortana::test::CapturedLogs logs;
    ASSERT_TRUE(ui.click(u"clientHoursExport"_qs));
    EXPECT_TRUE(snackShown(u"The CSV file could not be exported"_qs));
    EXPECT_TRUE(logs.anyContains(u"CSV export failed"_qs));
    // Still the one request of the first export: both backends hand out the same m_share, so a
    // share of the failed export would have made it two.
    EXPECT_EQ(m_share.requests.size(), 1);
}
