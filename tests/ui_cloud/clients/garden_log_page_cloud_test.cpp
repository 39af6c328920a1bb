// A garden's work log page against the local cloud: the entries newest day first, a
// blank title refused and a blank description stored as none, a new entry in its date
// position, the picker's ten years back and one ahead, and a delete that removes the
// card even when the row was gone already.
#include "ui_cloud/clients/client_records_scene.h"

#include "presentation/core/connectivity_status.h"

using hortana::test::UiHarness;

namespace {

// gardenNamed and logEntry prepare rows with SQL before openPage loads them, and addEntry then
// works through the dialog. titles() reads the model's entries rather than the cards, so it shows
// the order the model keeps; the cards are looked at separately where their appearance matters.
// Unlike the hours tab, the page goes by the real current date and not by the scene's fixed 14
// March 2026, so dates that must lie around today are counted from QDate::currentDate().
class GardenLogPageCloudTest : public hortana::test::ClientRecordsScene
{
protected:
    // Garden ids are numbers, so the returned text is converted. The name goes into the statement
    // unchanged and must not contain a single quote.
    qint64 gardenNamed(const QString &name)
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', '%2') RETURNING id"_qs.arg(m_user.id, name))
            .toLongLong();
    }
    void logEntry(qint64 garden, const QDate &day, const QString &title)
    {
        // The number fills %1, the lowest marker, on its own. The three strings then fill %2 to %4
        // in a single call, so a percent sign in a title is not taken for another marker.
        sql(u"INSERT INTO garden_log (garden_id, user_id, date, title) VALUES (%1, '%2', '%3', '%4')"_qs.arg(garden)
                .arg(m_user.id, day.toString(Qt::ISODate), title));
    }
    bool openPage(qint64 garden, QSize size = {1000, 700})
    {
        // The route carries a fixed garden name whatever the row says, which is why the tests name
        // their garden "Hanggarten" as well.
        if (!ui.loadPage(u"Hortana.Clients"_qs, u"GardenLogPage"_qs,
                         {{u"routeArgs"_qs, QVariantMap{{u"gardenId"_qs, garden}, {u"gardenName"_qs, u"Hanggarten"_qs}}}},
                         size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return UiHarness::waitFor([&] { return !model()->property("loading").toBool(); });
    }
    QObject *model() const { return ui.item(u"gardenLogPage"_qs)->property("model").value<QObject *>(); }
    QStringList titles() const
    {
        QStringList shown;
        for (const QVariant &entry : model()->property("entries").toList())
            shown.append(entry.toMap().value(u"title"_qs).toString());
        return shown;
    }
    // Opens the add dialog, types the fields and saves.
    void addEntry(const QString &title, const QString &description)
    {
        // The date is left as the dialog proposes it, so a new entry is dated today.
        ASSERT_TRUE(ui.click(u"gardenLogAdd"_qs));
        ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"gardenLogTitleField"_qs) != nullptr; }));
        ASSERT_TRUE(ui.settlePopups());
        ASSERT_TRUE(ui.type(find(u"gardenLogTitleField"_qs), title));
        ASSERT_TRUE(ui.type(find(u"gardenLogDescriptionField"_qs), description));
        ASSERT_TRUE(ui.click(find(u"recordDialogSave"_qs)));
        ASSERT_TRUE(ui.settlePopups());
    }
};

} // namespace

TEST_F(GardenLogPageCloudTest, EntriesStayNewestDayFirstAndBlankFieldsAreRefusedOrLeftOut)
{
    const qint64 garden = gardenNamed(u"Hanggarten"_qs);
    const QDate today = QDate::currentDate();
    // Thirty days to either side leave today's entry clearly between the two, even if midnight
    // passes during the test.
    logEntry(garden, today.addDays(30), u"Später"_qs);
    logEntry(garden, today.addDays(-30), u"Früher"_qs);
    ASSERT_TRUE(openPage(garden));
    EXPECT_EQ(ui.item(u"gardenLogTitle"_qs)->property("text").toString(), u"Hanggarten · Log"_qs);
    EXPECT_EQ(titles(), (QStringList{u"Später"_qs, u"Früher"_qs}));

    // Blanks alone are no title: nothing is stored.
    addEntry(u"   "_qs, u"egal"_qs);
    // A description was typed as well, so the blank title alone is the reason for the refusal.
    EXPECT_TRUE(snackShown(u"Please enter a title"_qs));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_log WHERE garden_id = %1"_qs.arg(garden)), u"2"_qs);

    // Today's entry lands between the two; its blank description is stored as none.
    addEntry(u" Beet gemulcht "_qs, u"   "_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return titles().size() == 3; }));
    // The title was typed with a blank at each end and comes back without them; the query below
    // finds the row by the trimmed title too.
    EXPECT_EQ(titles(), (QStringList{u"Später"_qs, u"Beet gemulcht"_qs, u"Früher"_qs}));
    EXPECT_EQ(sqlValue(u"SELECT description IS NULL FROM garden_log WHERE title = 'Beet gemulcht' AND garden_id = %1"_qs
                           .arg(garden)),
              u"t"_qs);
    const QList<QQuickItem *> cards = ui.items(u"gardenLogEntry"_qs);
    // Stops the test before cards[1] would be read from a list that is too short.
    ASSERT_EQ(cards.size(), 3);
    QQuickItem *subtitle = UiHarness::visualChild(cards[1], u"recordSubtitle"_qs);
    ASSERT_TRUE(subtitle);
    // The middle card is the new entry. With no description stored, its subtitle line is hidden
    // instead of standing empty.
    EXPECT_FALSE(subtitle->isVisible());
    ui.screenshot(u"garden_log_page"_qs);
}

TEST_F(GardenLogPageCloudTest, ThePickerRunsFromTenYearsBackToOneAhead)
{
    const qint64 garden = gardenNamed(u"Hanggarten"_qs);
    ASSERT_TRUE(openPage(garden, {420, 800}));
    EXPECT_TRUE(ui.item(u"gardenLogEmpty"_qs)->isVisible());
    ui.screenshot(u"garden_log_page_empty_narrow"_qs);
    ASSERT_TRUE(ui.click(u"gardenLogAdd"_qs));
    // The button that changes the date belongs to the dialog, so it has to be waited for before
    // the picker can be opened from it.
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"recordDateChange"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    ui.screenshot(u"garden_log_dialog_narrow"_qs);
    ASSERT_TRUE(ui.click(find(u"recordDateChange"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"recordDatePicker"_qs) != nullptr; }));
    QObject *picker = ui.openPopup(u"recordDatePicker"_qs);
    const QDate today = QDate::currentDate();
    // Ten years are counted as 3650 days, not as calendar years: from 14 March 2026 the first day
    // offered would be 16 March 2016, because two leap days lie in between. The property holds a
    // date and time, of which only the date is compared.
    EXPECT_EQ(picker->property("from").toDateTime().date(), today.addDays(-3650));
    EXPECT_EQ(picker->property("to").toDateTime().date(), today.addDays(365));
}

TEST_F(GardenLogPageCloudTest, DeletingAnEntryWhoseRowIsGoneStillRemovesItsCard)
{
    const qint64 garden = gardenNamed(u"Hanggarten"_qs);
    logEntry(garden, QDate(2026, 3, 1), u"Gepflanzt"_qs);
    ASSERT_TRUE(openPage(garden));
    ASSERT_EQ(titles(), QStringList{u"Gepflanzt"_qs});
    // Taken away after the page has loaded, so the card is still shown and its delete finds no row
    // in the cloud.
    sql(u"DELETE FROM garden_log WHERE garden_id = %1"_qs.arg(garden));
    QQuickItem *bin = UiHarness::visualChild(ui.items(u"gardenLogEntry"_qs).value(0), u"recordDelete"_qs);
    ASSERT_TRUE(ui.click(bin));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"gardenLogConfirmDelete"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    // The question names the entry by its title.
    EXPECT_EQ(ui.openPopup(u"gardenLogConfirmDelete"_qs)->property("message").toString(), u"Gepflanzt"_qs);
    ASSERT_TRUE(ui.click(find(u"confirmDeleteYes"_qs)));
    // Deleting a row that does not exist counts as done, so the entry leaves the list as it would
    // after a normal delete.
    ASSERT_TRUE(UiHarness::waitFor([&] { return titles().isEmpty(); }));
    EXPECT_TRUE(ui.item(u"gardenLogEmpty"_qs)->isVisible());
}

TEST_F(GardenLogPageCloudTest, AnEmptyLoadWhileOfflineSaysSo)
{
    const qint64 garden = gardenNamed(u"Hanggarten"_qs);
    // Only the reported status changes; the local cloud still answers, so the load succeeds with
    // an empty list. It is this pair, no entries while offline, that brings up the message.
    hortana::presentation::ConnectivityStatus::instance().setStatus(u"offline"_qs);
    const bool opened = openPage(garden);
    // The status is held by one shared instance. It is put back before the ASSERT, since a failed
    // load would otherwise end the test and leave later ones offline.
    hortana::presentation::ConnectivityStatus::instance().setStatus(u"unknown"_qs);
    ASSERT_TRUE(opened);
    // On failure the texts that did appear are printed, which tells a wrong message from none at
    // all.
    EXPECT_TRUE(snackShown(u"You are offline. Please connect to the internet and try again."_qs))
        << m_snackTexts.join(u", "_qs).toStdString();
}
