// The client book, its add form and a client's page against the local cloud: the search
// over names, quick add (blank, on top, refused with its text kept, one at a time), a
// failed load; the form's gardens in the order chosen, its empty fields, its notes limit;
// the page's single save that never writes the account link back, its delete dialog and a
// delete that takes notes and hours along; the gardens tab's count, picker and menu; and
// another consultant who can neither read, change nor delete a client.
#include "ui_cloud/clients/client_records_scene.h"

#include "presentation/clients/client_book_values.h"
#include "support/captured_logs.h"

using hortana::test::UiHarness;

namespace {

// Adds shortcuts to the shared scene: rows go in by SQL, pages are opened with the arguments they
// expect, and results are read from the page's model or back from the table. Comparing the two
// shows whether a change is only on screen or also stored.
class ClientBookCloudTest : public hortana::test::ClientRecordsScene
{
protected:
    // Without a location the column gets an empty text, not NULL, because the missing argument is
    // put between the quotes as nothing.
    qint64 gardenNamed(const QString &name, const QString &location = {})
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name, location) VALUES ('%1', '%2', '%3') RETURNING id"_qs.arg(
                            m_user.id, name, location))
            .toLongLong();
    }
    // Asks for the model on each call instead of keeping a pointer, since loading another page
    // brings another model.
    QObject *pageModel(const char *page) const
    {
        return ui.item(QString::fromLatin1(page))->property("model").value<QObject *>();
    }
    // Returns bool, and ASSERT macros work only in functions returning void, so a failed load is
    // recorded with ADD_FAILURE and passed on as false. The wait ends when loading ends, whether
    // it succeeded or not, which the test of a failed load depends on.
    bool openBook(QSize size = {1000, 700})
    {
        if (!ui.loadPage(u"Hortana.Clients"_qs, u"GardenClientsPage"_qs, {}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return UiHarness::waitFor([&] { return !pageModel("gardenClientsPage")->property("loading").toBool(); });
    }
    QStringList names() const
    {
        QStringList shown;
        for (const QVariant &client : pageModel("gardenClientsPage")->property("clients").toList())
            shown.append(client.toMap().value(u"name"_qs).toString());
        return shown;
    }
    // Reads the row through the signed-in user's client and converts it with the presentation's
    // own function, so the page gets a cloud row as its argument rather than one put together by
    // the test.
    QVariantMap rowOf(const QString &clientId)
    {
        hortana::infrastructure::CloudService &cloud = *m_cloud;
        const Json row = hortana::test::awaitTask(
            cloud.single(hortana::infrastructure::CloudQuery::from(u"clients"_qs).eq(u"id"_qs, clientId)));
        return hortana::presentation::cloudRowVariant(row);
    }
    // Pairs ids and names by position, so `names` needs at least as many entries as `ids`.
    QVariantList gardenChoices(const QList<qint64> &ids, const QStringList &names)
    {
        QVariantList choices;
        for (qsizetype i = 0; i < ids.size(); ++i)
            choices.append(QVariantMap{{u"id"_qs, ids[i]}, {u"name"_qs, names[i]}, {u"location"_qs, QString()}});
        return choices;
    }
    // The client's row is read once, here, and given to the page. Whatever SQL changes afterwards
    // is unknown to the open page, which the account link test makes use of.
    bool openDetail(const QString &clientId, const QVariantList &gardens, QSize size = {1000, 800})
    {
        if (!ui.loadPage(u"Hortana.Clients"_qs, u"ClientDetailPage"_qs,
                         {{u"routeArgs"_qs, QVariantMap{{u"client"_qs, rowOf(clientId)}, {u"allGardens"_qs, gardens}}}},
                         size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        return true;
    }
    // Writes NULL as '(null)', so a column that was never filled can be told from one holding an
    // empty text. `name` is put in as a column name, not as a value.
    QString column(const QString &clientId, const QString &name)
    {
        return sqlValue(u"SELECT coalesce(%1::text, '(null)') FROM clients WHERE id = '%2'"_qs.arg(name, clientId));
    }
};

} // namespace

TEST_F(ClientBookCloudTest, TheBookSearchesNamesAndAddsAClientByName)
{
    const qint64 garden = gardenNamed(u"Hanggarten"_qs);
    // Created on three successive days, so newest first gives Berta, ALTES SCHLOSS, Schlossgarten.
    // Berta has the search word only in her address and info, and garden 999999999 stands for an
    // id without a garden of this user.
    sql(u"INSERT INTO clients (user_id, client_name, email, client_info, client_gardens, created_at) VALUES "
        "('%1', 'Schlossgarten', 'x@example.org', 'schloss', ARRAY[%2, 999999999]::bigint[], '2026-03-01T10:00:00Z'), "
        "('%1', 'ALTES SCHLOSS', NULL, NULL, '{}', '2026-03-02T10:00:00Z'), "
        "('%1', 'Berta', 'schloss@example.org', 'Schlossallee', '{}', '2026-03-03T10:00:00Z')"_qs.arg(m_user.id)
            .arg(garden));
    ASSERT_TRUE(openBook());
    EXPECT_EQ(names(), (QStringList{u"Berta"_qs, u"ALTES SCHLOSS"_qs, u"Schlossgarten"_qs}));
    const QVariantList clients = pageModel("gardenClientsPage")->property("clients").toList();
    // Each garden is followed by a comma and a space, and an id without a known garden shows as a
    // dash: 'Hanggarten, -, '. A client without gardens gets the number 0 instead of a list.
    EXPECT_EQ(clients[2].toMap().value(u"subtitle"_qs).toString(), u"Gardens: Hanggarten, -, \nCreated at: 3/1/2026"_qs);
    EXPECT_EQ(clients[0].toMap().value(u"subtitle"_qs).toString(), u"Gardens: 0 \nCreated at: 3/3/2026"_qs);
    ui.screenshot(u"client_book"_qs);

    // The blanks around the word are ignored and so is its case, which finds both ALTES SCHLOSS
    // and Schlossgarten. Berta stays out because only names are searched.
    ASSERT_TRUE(ui.type(ui.item(u"gardenClientsSearch"_qs), u" schloss "_qs));
    EXPECT_EQ(names(), (QStringList{u"ALTES SCHLOSS"_qs, u"Schlossgarten"_qs}));
    ui.item(u"gardenClientsSearch"_qs)->setProperty("text", u"nobody"_qs);
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.item(u"gardenClientsEmpty"_qs)->isVisible(); }));
    // Blanks alone count as no search, so all three clients are back.
    ui.item(u"gardenClientsSearch"_qs)->setProperty("text", u"   "_qs);
    EXPECT_EQ(names().size(), 3);

    // Blanks add nothing; a name lands on top with no gardens.
    const auto count = [&] { return sqlValue(u"SELECT count(*) FROM clients WHERE user_id = '%1'"_qs.arg(m_user.id)); };
    ASSERT_TRUE(ui.type(ui.item(u"gardenClientsQuickAddField"_qs), u"   "_qs));
    ASSERT_TRUE(ui.click(u"gardenClientsQuickAdd"_qs));
    EXPECT_EQ(count(), u"3"_qs);
    // The field gets the text as well, though quickAdd is called directly, so that its being
    // emptied after the save can be seen below.
    ui.item(u"gardenClientsQuickAddField"_qs)->setProperty("text", u" Neu "_qs);
    QObject *book = pageModel("gardenClientsPage");
    // Called on the object's own thread, invokeMethod runs the method at once. The event loop does
    // not turn between the two calls, so the second one finds the first still waiting for the
    // cloud.
    QMetaObject::invokeMethod(book, "quickAdd", Q_ARG(QString, u" Neu "_qs));
    // While it is being added, a second one does nothing.
    QMetaObject::invokeMethod(book, "quickAdd", Q_ARG(QString, u"Zweiter"_qs));
    // Both conditions are needed: `adding` alone could be false without a new client, and the list
    // has to have grown from 3 to 4.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !book->property("adding").toBool() && names().size() == 4; }));
    EXPECT_EQ(names().first(), u"Neu"_qs);
    EXPECT_TRUE(book->property("clients").toList().first().toMap().value(u"subtitle"_qs).toString().startsWith(
        u"Gardens: 0 \n"_qs));
    EXPECT_TRUE(ui.item(u"gardenClientsQuickAddField"_qs)->property("text").toString().isEmpty());
    // Had the second call gone through, Zweiter would have made it 5.
    EXPECT_EQ(count(), u"4"_qs);
}

TEST_F(ClientBookCloudTest, AFailedLoadAndAFailedQuickAddSaySoAndKeepTheText)
{
    // A backend whose cloud does not answer, with a session store of its own in memory. It is
    // installed before the page is opened, so the very first load already fails.
    hortana::presentation::ClientRecordsBackend unreachable;
    const hortana::infrastructure::CloudConfig config{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey};
    unreachable.cloud = std::make_shared<hortana::infrastructure::SupabaseCloudService>(
        config, std::make_unique<hortana::infrastructure::MemorySessionStore>());
    hortana::presentation::ClientRecordsBackend::install(unreachable);
    ASSERT_TRUE(openBook());
    EXPECT_TRUE(snackShown(u"The clients could not be loaded"_qs));
    EXPECT_TRUE(ui.item(u"gardenClientsEmpty"_qs)->isVisible());
    ASSERT_TRUE(ui.type(ui.item(u"gardenClientsQuickAddField"_qs), u"Anna"_qs));
    ASSERT_TRUE(ui.click(u"gardenClientsQuickAdd"_qs));
    EXPECT_TRUE(snackShown(u"The client could not be saved"_qs));
    // The name stays in the field after a failure, unlike after a save, so the user can try again
    // without typing it anew.
    EXPECT_EQ(ui.item(u"gardenClientsQuickAddField"_qs)->property("text").toString(), u"Anna"_qs);
}

TEST_F(ClientBookCloudTest, TheAddFormStoresTheGardensInTheOrderChosenAndEmptyFieldsAsEmptyTexts)
{
    const qint64 a = gardenNamed(u"A-Garten"_qs);
    const qint64 b = gardenNamed(u"B-Garten"_qs);
    const qint64 c = gardenNamed(u"C-Garten"_qs);
    ASSERT_TRUE(ui.loadPage(u"Hortana.Clients"_qs, u"AddClientPage"_qs,
                            {{u"gardens"_qs, gardenChoices({a, b, c}, {u"A-Garten"_qs, u"B-Garten"_qs, u"C-Garten"_qs})}},
                            {800, 900}))
        << ui.errors().join(u'\n').toStdString();
    // A name of blanks: the field says so and nothing is sent.
    ASSERT_TRUE(ui.type(ui.item(u"addClientNameInput"_qs), u"   "_qs));
    ASSERT_TRUE(ui.click(u"addClientSave"_qs));
    EXPECT_TRUE(ui.item(u"addClientNameError"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"addClientNameError"_qs)->property("text").toString(), u"This field is required"_qs);

    // Chosen as B, C, A, and then C is pressed again and dropped, which leaves B, A. That matches
    // neither the order on the page nor the order of the ids, so the stored array shows that the
    // order of choosing is kept.
    ASSERT_TRUE(ui.click(u"addClientGarden_%1"_qs.arg(b)));
    ASSERT_TRUE(ui.click(u"addClientGarden_%1"_qs.arg(c)));
    ASSERT_TRUE(ui.click(u"addClientGarden_%1"_qs.arg(a)));
    ASSERT_TRUE(ui.click(u"addClientGarden_%1"_qs.arg(c))); // and let go again
    // The text is filled to the limit and the cursor placed in the middle. A limit that merely cut
    // off the end would let the y in at position 700 and drop the last x; the unchanged text shows
    // that the key is refused.
    QQuickItem *notes = ui.item(u"addClientNotes"_qs);
    notes->setProperty("text", QString(1500, u'x'));
    notes->setProperty("cursorPosition", 700);
    ASSERT_TRUE(ui.type(notes, u"y"_qs));
    EXPECT_EQ(notes->property("text").toString(), QString(1500, u'x'));
    EXPECT_EQ(ui.item(u"addClientNotesCounter"_qs)->property("text").toString(), u"1500/1500"_qs);
    ui.item(u"addClientNameInput"_qs)->setProperty("text", u" Anna Berg "_qs);
    ui.screenshot(u"add_client_page"_qs);
    ASSERT_TRUE(ui.click(u"addClientSave"_qs));
    // Exactly one row also shows that the earlier attempt with a blank name stored nothing.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return sqlValue(u"SELECT count(*) FROM clients WHERE user_id = '%1'"_qs.arg(m_user.id)) == u"1"_qs;
    }));
    // In SQL, joining with NULL makes the whole text NULL, so the expected value can only appear
    // if email and phone are empty texts. A boolean joined to a text reads 'true', not the short
    // 't'.
    EXPECT_EQ(sqlValue(u"SELECT client_name || '|' || email || '|' || phone || '|' || length(client_info) || '|' || "
                       "client_gardens::text || '|' || is_active FROM clients WHERE user_id = '%1'"_qs.arg(m_user.id)),
              u"Anna Berg|||1500|{%1,%2}|true"_qs.arg(b).arg(a));
}

TEST_F(ClientBookCloudTest, TheAddFormOfAUserWithoutGardensShowsTheHeadingAndStoresNone)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.Clients"_qs, u"AddClientPage"_qs, {{u"gardens"_qs, QVariantList()}}, {420, 800}));
    EXPECT_TRUE(ui.item(u"addClientGardensHeading"_qs)->isVisible());
    ui.screenshot(u"add_client_page_narrow"_qs);
    ui.item(u"addClientNameInput"_qs)->setProperty("text", u"Carla"_qs);
    ASSERT_TRUE(ui.click(u"addClientSave"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        // An empty array reads '{}'. A NULL column or a row not yet there would not match, so the
        // wait ends only once the client is stored with an empty list.
        return sqlValue(u"SELECT client_gardens::text FROM clients WHERE user_id = '%1'"_qs.arg(m_user.id)) == u"{}"_qs;
    }));
}

// The page is opened before the link is made, so it holds a row without one. A save that wrote
// that whole row back would clear the link, and this is what the test rules out.
TEST_F(ClientBookCloudTest, TheDetailPageSavesOnceAndNeverWritesTheAccountLinkBack)
{
    const qint64 garden = gardenNamed(u"Hanggarten"_qs);
    const QString client = clientNamed(u"Anna"_qs);
    ASSERT_TRUE(openDetail(client, gardenChoices({garden}, {u"Hanggarten"_qs})));
    QObject *detail = pageModel("clientDetailPage");
    ui.screenshot(u"client_detail_basis"_qs);
    // The card links an account meanwhile, as it does on its own.
    const auto other = CloudClientTest::client();
    // Signed in on a client of its own, so the consultant's session on the page is left alone.
    const hortana::test::TestUser linked = signedInUser(*other, u"linked-account"_qs);
    sql(u"UPDATE clients SET linked_user_id = '%1' WHERE id = '%2'"_qs.arg(linked.id, client));

    ui.item(u"clientBasisCityInput"_qs)->setProperty("text", u" Bonn "_qs);
    // Two quick saves: the second finds the first running; meanwhile the gardens tab takes
    // no change.
    ASSERT_TRUE(ui.clickOnly(ui.item(u"clientDetailSave"_qs)));
    // Relies on the click returning while the save is still under way; the checks up to the second
    // save must all fall into that time.
    EXPECT_TRUE(detail->property("saving").toBool());
    EXPECT_FALSE(ui.item(u"clientGardensAdd"_qs)->isEnabled());
    // A different name makes the second save visible: if it ran, the client would be called
    // Zweimal instead of Anna.
    const QVariantMap second{{u"client_name"_qs, u"Zweimal"_qs}};
    QMetaObject::invokeMethod(detail, "save", Q_ARG(QVariantMap, second));
    EXPECT_TRUE(snackShown(u"Changes saved"_qs));
    EXPECT_EQ(column(client, u"address_city"_qs), u"Bonn"_qs);
    EXPECT_EQ(column(client, u"client_name"_qs), u"Anna"_qs);
    // The save writes fields left empty as empty texts; a NULL would read '(null)' here.
    EXPECT_EQ(column(client, u"email"_qs), u""_qs);
    EXPECT_EQ(column(client, u"linked_user_id"_qs), linked.id);
}

TEST_F(ClientBookCloudTest, AFailedSaveKeepsTheEditsAndADeleteTakesNotesAndHoursAlong)
{
    const QString client = clientNamed(u"Anna Berg"_qs);
    // One row in each table that refers to the client, so the delete at the end has something to
    // take along.
    sql(u"INSERT INTO client_notes (client_id, user_id, title) VALUES ('%1', '%2', 'n')"_qs.arg(client, m_user.id));
    sql(u"INSERT INTO client_time_entries (client_id, user_id, date, hours) VALUES ('%1', '%2', '2026-03-01', 1)"_qs.arg(
        client, m_user.id));
    {
        // A save to a cloud that cannot be reached.
        hortana::test::CapturedLogs logs;
        hortana::presentation::ClientRecordsBackend unreachable;
        const hortana::infrastructure::CloudConfig config{QUrl(u"http://127.0.0.1:9"_qs), env().anonKey};
        unreachable.cloud = std::make_shared<hortana::infrastructure::SupabaseCloudService>(
            config, std::make_unique<hortana::infrastructure::MemorySessionStore>());
        hortana::presentation::ClientRecordsBackend::install(unreachable);
        // The page opens with real data although its backend is unreachable, because openDetail
        // reads the row through the fixture's own client. Only what the page itself sends fails.
        ASSERT_TRUE(openDetail(client, {}));
        QObject *detail = pageModel("clientDetailPage");
        ui.item(u"clientBasisPhoneInput"_qs)->setProperty("text", u"0228 123"_qs);
        ASSERT_TRUE(ui.click(u"clientDetailSave"_qs));
        EXPECT_TRUE(snackShown(u"The changes could not be saved"_qs));
        EXPECT_TRUE(logs.anyContains(u"Error saving client"_qs));
        // The typed number is still in the form and `saving` is false again, so the save can be
        // repeated, while the column read by SQL is still NULL.
        EXPECT_EQ(ui.item(u"clientBasisPhoneInput"_qs)->property("text").toString(), u"0228 123"_qs);
        EXPECT_FALSE(detail->property("saving").toBool());
        EXPECT_EQ(column(client, u"phone"_qs), u"(null)"_qs);
    }
    // Puts the working backend back and then opens the page afresh, so the delete reaches the
    // cloud.
    installBackend(m_exportDir.path());
    ASSERT_TRUE(openDetail(client, {}));
    ASSERT_TRUE(ui.click(u"clientDetailDelete"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"clientDetailConfirmDelete"_qs) != nullptr; }));
    // The popup is left to settle before its text is read and its button pressed.
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(ui.openPopup(u"clientDetailConfirmDelete"_qs)->property("message").toString(),
              u"Delete Anna Berg with all notes and hours?"_qs);
    ASSERT_TRUE(ui.click(find(u"confirmDeleteYes"_qs)));
    EXPECT_TRUE(snackShown(u"Client deleted"_qs));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM clients WHERE id = '%1'"_qs.arg(client)), u"0"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM client_notes WHERE client_id = '%1'"_qs.arg(client)), u"0"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM client_time_entries WHERE client_id = '%1'"_qs.arg(client)), u"0"_qs);
}

TEST_F(ClientBookCloudTest, TheGardensTabCountsAssignsAndOffersItsMenu)
{
    const qint64 a = gardenNamed(u"A-Garten"_qs, u"Bonn"_qs);
    const qint64 b = gardenNamed(u"B-Garten"_qs);
    const qint64 c = gardenNamed(u"C-Garten"_qs);
    const QString client = clientNamed(u"Anna"_qs);
    // Only B is assigned at the start, which gives the count 1/3: assigned gardens out of all
    // those handed to the page.
    sql(u"UPDATE clients SET client_gardens = ARRAY[%1]::bigint[] WHERE id = '%2'"_qs.arg(b).arg(client));
    ASSERT_TRUE(openDetail(client, gardenChoices({a, b, c}, {u"A-Garten"_qs, u"B-Garten"_qs, u"C-Garten"_qs})));
    QObject *detail = pageModel("clientDetailPage");
    ASSERT_TRUE(ui.click(u"clientDetailTab_tGARDENS"_qs));
    EXPECT_EQ(ui.item(u"clientGardensCount"_qs)->property("text").toString(), u"1/3"_qs);
    ASSERT_TRUE(ui.click(u"clientGardensAdd"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"clientGardensPicker"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    QList<QQuickItem *> picks;
    // The list is collected anew on each try, and only visible entries count. With B assigned, A
    // and C are left to pick, so the last one is C.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        picks.clear();
        for (QQuickItem *item : ui.items(u"clientGardensPick"_qs))
            if (item->isVisible())
                picks.append(item);
        return picks.size() == 2;
    }));
    ui.screenshot(u"client_gardens_picker"_qs);
    // C first: the list still follows the order of all gardens.
    ASSERT_TRUE(ui.click(picks.last()));
    ASSERT_TRUE(ui.settlePopups());
    QStringList assigned;
    for (const QVariant &garden : detail->property("assignedGardens").toList())
        assigned.append(garden.toMap().value(u"name"_qs).toString());
    EXPECT_EQ(assigned, (QStringList{u"B-Garten"_qs, u"C-Garten"_qs}));
    // A is added on the model directly, which assigns all three gardens without another trip
    // through the picker.
    QMetaObject::invokeMethod(detail, "addGarden", Q_ARG(qint64, a));
    // Forgets the earlier messages, so the one checked next can only come from the following
    // click.
    m_snackTexts.clear();
    ASSERT_TRUE(ui.click(u"clientGardensAdd"_qs));
    EXPECT_TRUE(snackShown(u"All your gardens are assigned already"_qs));
    // Held twice, one remove leaves it assigned; leaving by Back stores nothing.
    QMetaObject::invokeMethod(detail, "addGarden", Q_ARG(qint64, b));
    QMetaObject::invokeMethod(detail, "removeGarden", Q_ARG(qint64, b));
    // The ids held were B, C, A and B again. Removing one B leaves three different gardens; taking
    // out both would leave two.
    EXPECT_EQ(detail->property("assignedGardens").toList().size(), 3);
    ui.screenshot(u"client_gardens_tab"_qs);
    // The column still holds only B: adding and removing change the page's own list, and nothing
    // is stored without a save.
    EXPECT_EQ(column(client, u"client_gardens"_qs), u"{%1}"_qs.arg(b));

    // The menu: open, log and share, and remove only while the page is not busy.
    QQuickItem *menuButton = UiHarness::visualChild(ui.items(u"clientGarden"_qs).value(0), u"clientGardenMenuButton"_qs);
    ASSERT_TRUE(ui.click(menuButton));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"clientGardenMenu"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    // Each entry must exist and be visible. The name is added to the message, as the expectation
    // alone would not tell which of the four failed.
    for (const char *entry : {"clientGardenMenu_open", "clientGardenMenu_log", "clientGardenMenu_share", "clientGardenMenu_remove"})
        EXPECT_TRUE(find(QString::fromLatin1(entry)) && find(QString::fromLatin1(entry))->isVisible()) << entry;
    ASSERT_TRUE(ui.click(find(u"clientGardenMenu_share"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"shareGardenSheet"_qs) != nullptr; }));
}
