// The garden export page as a user works it: its three panels, the PDF report started from
// the options dialog with the garden's notes (waited for at most five seconds on a fake
// clock) and all its plants' events asked at once, and the CSV buttons with a scripted
// file picker.
#include "support/fake_plant_catalogue.h"
#include "support/fake_scheduler.h"
#include "support/scripted_file_picker.h"
#include "support/ui_harness.h"

#include "application/core/state_holder.h"
#include "application/garden/garden_state.h"
#include "domain/core/db_failure.h"
#include "presentation/garden_export/export_config_manager_model.h"
#include "presentation/garden_export/garden_pdf_export_action.h"
#include "presentation/garden_export/garden_plant_csv_action.h"
#include "services/export/export_preferences.h"

#include <QCoroSignal>
#include <QFile>
#include <QTimer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace hortana;
using presentation::GardenPdfExportAction;
using test::UiHarness;

namespace {

// A state holder the tests drive by hand: push() makes the state current and tells those connected
// to its change signal, with no bloc logic behind it.
template <class State>
class ExportPageStates final : public application::Cubit<State>
{
public:
    explicit ExportPageStates(State initial) : application::Cubit<State>(std::move(initial)) {}
    // The base class depends on State, so without this-> the inherited name would not be found.
    void push(State state) { this->emitState(std::move(state)); }
};

// The one id serves both the garden plant and the plant itself, and the garden is fixed to 3, the
// one these tests open.
domain::GardenPlant exportPagePlant(qint64 id, const QString &latin)
{
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 3;
    // The first word of the Latin name doubles as the plain name: "Malus domestica" gives "Malus".
    f.plant = domain::Plant(id, latin.section(u' ', 0, 0), latin);
    return domain::GardenPlant(f);
}

// Notes hold garden and plant ids as text, while gardens and plants here use numbers. Without a
// plant id the note is about the garden itself.
domain::Note exportPageNote(const char *id, std::optional<QString> gardenId, std::optional<QString> gardenPlantId)
{
    domain::Note note;
    note.id = QString::fromLatin1(id);
    note.gardenId = std::move(gardenId);
    note.gardenPlantId = std::move(gardenPlantId);
    return note;
}

// One request for a plant's events with the arguments the tests check, kept even if the answer is
// a failure.
struct ExportPageEventRequest
{
    qint64 id;
    int limit;
    bool fromCloud;
};

// What the page handed the exporter.
struct ExportPageCall
{
    // 0 stands for a garden without an id, so such a garden fails the comparison instead of
    // throwing.
    qint64 gardenId;
    QStringList sections;
    QStringList noteIds;
    // Keyed by garden plant id. A plant whose events could not be had has no key at all, which
    // differs from a count of 0.
    QMap<qint64, int> eventCounts;
};

// The page runs with the real options dialog on a temporary store, while gardens, notes, events,
// time and the exporter are played by the fixture. A test pushes the states it needs, opens the
// page, starts the export, and then looks at what was asked for (loads, requests) and what was
// handed on (calls).
class GardenExportPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Obstwiese"_qs;
        // The middle id is larger than a signed 32-bit number can hold (2,147,483,647), so an id
        // narrowed on its way would no longer match. Plant 13 is the one whose events fail.
        g.gardenPlants = {exportPagePlant(11, u"Malus domestica"_qs), exportPagePlant(3'000'000'000, u"Pyrus communis"_qs),
                          exportPagePlant(13, u"Prunus avium"_qs)};
        gardens.push(application::GardenListLoaded{{domain::Garden(g)}});

        presentation::ExportConfigManagerModel::install(presentation::ExportConfigManagerModel::Backend{
            [this] { return services::ExportPreferences::load(store); },
            [this](const services::ExportConfig &c) { return services::ExportPreferences::save(store, c); },
            []() -> services::MapSnapshotService & { return services::MapSnapshotService::instance(); }});
        services::MapSnapshotService::instance().setRoot(folder.filePath(u"snapshots"_qs));

        GardenPdfExportAction::Backend b;
        // Answers from whatever state is held at the moment. In any state but a loaded list get_if
        // gives null, and the answer is no garden.
        b.garden = [this](qint64 id) -> std::optional<domain::Garden> {
            const auto *loaded = std::get_if<application::GardenListLoaded>(&gardens.state());
            if (loaded)
                for (const domain::Garden &garden : loaded->gardens)
                    if (garden.id() == id)
                        return garden;
            return std::nullopt;
        };
        b.notes.state = [this] { return notes.state(); };
        // Hands the connection back so that the caller can end it; Qt also ends it when the
        // context object is destroyed.
        b.notes.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&notes, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        // A load is counted but never answered, so the notes change only when a test pushes a
        // state.
        b.sendNote = [this](application::NoteEvent event) {
            if (std::holds_alternative<application::LoadNotes>(event))
                ++loads;
        };
        // Time for the action is this fake clock, which stands still until a test advances it.
        b.scheduler = scheduler;
        b.events = [this](qint64 id, int limit, int, bool fromCloud)
            -> QCoro::Task<domain::Result<QList<domain::GardenPlantEvent>>> {
            // Recorded before plant 13 fails, so a failed request still counts as asked.
            requests.append({id, limit, fromCloud});
            if (id == 13)
                co_return std::unexpected(domain::DBFailure::unexpectedWithMessage(u"the store is locked"_qs));
            // A limit of 200 gives the 30 stored events, dated 1 to 30 May, with ids such as 1100
            // to 1129 for plant 11.
            QList<domain::GardenPlantEvent> events;
            // Each plant has 30 stored events; the store answers as many as asked for.
            for (int i = 0; i < std::min(limit, 30); ++i)
                events.append(domain::GardenPlantEvent(id * 100 + i, id, u"pruning"_qs,
                                                       QDateTime(QDate(2024, 5, 1 + i), QTime(9, 0))));
            co_return events;
        };
        b.exportPdf = [this](domain::Garden garden, services::ExportConfig config, GardenPdfExportAction::Events events,
                             QList<domain::Note> passed, std::function<bool()>, std::function<void(QString)>,
                             std::function<void(double)> progress) -> QCoro::Task<std::optional<QString>> {
            // Runs before the call is recorded, so a test can hold the export open here. With
            // during unset the exporter answers at once.
            if (during)
                co_await during(std::move(progress));
            // The arguments are boiled down to ids, keys and counts, which can be compared in one
            // expression.
            ExportPageCall call{garden.id().value_or(0), {}, {}, {}};
            for (const services::ExportSectionKind kind : config.sections())
                call.sections.append(services::ExportSectionKindX::persistKey(kind));
            for (const domain::Note &note : passed)
                call.noteIds.append(note.id);
            for (auto it = events.cbegin(); it != events.cend(); ++it)
                call.eventCounts.insert(it.key(), int(it.value().size()));
            calls.append(call);
            // No report is made, so there is nothing to hand back.
            co_return std::nullopt;
        };
        GardenPdfExportAction::install(b);
    }
    void TearDown() override
    {
        // The page has to go before the backends, whose functions reach into this fixture's
        // members.
        ui.reset();
        GardenPdfExportAction::install(std::nullopt);
        presentation::ExportConfigManagerModel::install(std::nullopt);
    }
    void open()
    {
        ui = std::make_unique<UiHarness>();
        // The route gives the page only the garden's id and name. The plants whose events are
        // asked for have to come from the backend's garden lookup, so gardens must hold the list
        // before an export starts.
        ASSERT_TRUE(ui->loadPage(u"Hortana.GardenExport"_qs, u"GardenExportPage"_qs,
                                 {{u"routeArgs"_qs, QVariantMap{{u"garden"_qs, QVariantMap{{u"id"_qs, 3}, {u"name"_qs, u"Obstwiese"_qs}}}}}},
                                 {900, 900}))
            << ui->errors().join(u'\n').toStdString();
    }
    // The options dialog opened from the PDF panel and confirmed with what it shows.
    void exportPdf()
    {
        // Returns once Export is clicked, not when the report is done: callers then wait for calls
        // or loads to change.
        ASSERT_TRUE(ui->click(u"exportPdfConfigure"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"exportOptionsDialog"_qs) != nullptr; }));
        ASSERT_TRUE(ui->settlePopups());
        ui->screenshot(u"garden_export_options"_qs);
        ASSERT_TRUE(ui->click(u"exportConfirm"_qs));
    }

    QTemporaryDir folder;
    infrastructure::KeyValueStore store{folder.filePath(u"prefs.json"_qs)};
    // Shared with the backend, so the action and the test see the same clock.
    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
    ExportPageStates<application::GardenState> gardens{application::GardenInitial{}};
    ExportPageStates<application::NoteState> notes{application::NoteInitial{}};
    int loads = 0;
    QList<ExportPageEventRequest> requests;
    QList<ExportPageCall> calls;
    // What the exporter does before it answers, given its progress.
    std::function<QCoro::Task<void>(std::function<void(double)>)> during;
    std::unique_ptr<UiHarness> ui;
};

TEST_F(GardenExportPageTest, ShowsItsThreePanelsWithOnlyThePdfOneOpen)
{
    open();
    QObject *heading = ui->object(u"exportHeading"_qs);
    ASSERT_NE(heading, nullptr);
    // Compared with the translation of the key and not with a fixed text, so the test holds in
    // whatever language the harness runs.
    EXPECT_EQ(heading->property("text").toString(), ui->localization().translations().text(u"tEXPORT_GARDEN"_qs, {}));
    EXPECT_TRUE(ui->item(u"exportPdfConfigure"_qs)->isVisible());
    // The contents of the closed panels exist already and are only hidden; item() has to find them
    // for this check.
    EXPECT_FALSE(ui->item(u"csvImport"_qs)->isVisible());
    EXPECT_FALSE(ui->item(u"geoJsonExport"_qs)->isVisible());
    ui->screenshot(u"garden_export_page"_qs);
    ASSERT_TRUE(ui->click(u"exportPanelCsvHeader"_qs));
    ASSERT_TRUE(ui->click(u"exportPanelGeoJsonHeader"_qs));
    // Polled, as the panels need not be open the moment their headers are clicked.
    EXPECT_TRUE(UiHarness::waitFor([this] { return ui->item(u"csvImport"_qs)->isVisible() && ui->item(u"geoJsonExport"_qs)->isVisible(); }));
    ui->screenshot(u"garden_export_page_open"_qs);
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenExportPageTest, NotesHeldAreFilteredForTheGardenWithoutALoadAndEveryPlantsEventsAreAskedOnce)
{
    // Two of the four notes pass: the one on plant 11, which stands in garden 3, and the one on
    // the garden itself. Plant 77 is not among the garden's plants, though its note names garden
    // 3, and the last note names garden 4.
    notes.push(application::NotesLoadSuccess{{exportPageNote("of plant 11", u"3"_qs, u"11"_qs),
                                              exportPageNote("of another garden's plant", u"3"_qs, u"77"_qs),
                                              exportPageNote("of the garden", u"3"_qs, std::nullopt),
                                              exportPageNote("of another garden", u"4"_qs, std::nullopt)},
                                             {},
                                             false});
    open();
    exportPdf();
    ASSERT_TRUE(UiHarness::waitFor([this] { return calls.size() == 1; }));
    // Notes already held are used as they are, so no load goes out and the clock need not move.
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(calls[0].gardenId, 3);
    // The dialog was confirmed untouched on an empty store, so these are the sections it starts
    // with.
    EXPECT_EQ(calls[0].sections, (QStringList{u"header"_qs, u"overview"_qs}));
    EXPECT_EQ(calls[0].noteIds, (QStringList{u"of plant 11"_qs, u"of the garden"_qs}));
    // One request for each of the three plants, the failing one included.
    ASSERT_EQ(requests.size(), 3);
    for (const ExportPageEventRequest &request : requests) {
        EXPECT_EQ(request.limit, 200);
        // The plant with the large id is the one asked for without the cloud.
        EXPECT_EQ(request.fromCloud, request.id != 3'000'000'000) << request.id;
    }
    // The failing plant has no entry; the others pass all 30 the store gave.
    EXPECT_EQ(calls[0].eventCounts, (QMap<qint64, int>{{11, 30}, {3'000'000'000, 30}}));
}

TEST_F(GardenExportPageTest, ASilentNoteBlocLetsTheExportStartAfterFiveSeconds)
{
    open();
    exportPdf();
    // The five seconds run from the start of the wait, so the clock may move only after the load
    // was asked for.
    ASSERT_TRUE(UiHarness::waitFor([this] { return loads == 1; }));
    // One millisecond short of the limit, and the next step reaches it exactly: 4999 + 1 = 5000.
    scheduler->advance(4999);
    EXPECT_TRUE(calls.isEmpty());
    scheduler->advance(1);
    ASSERT_TRUE(UiHarness::waitFor([this] { return calls.size() == 1; }));
    // The report is made without notes instead of being given up.
    EXPECT_TRUE(calls[0].noteIds.isEmpty());
}

TEST_F(GardenExportPageTest, WhileTheReportIsWrittenABarShowsHowFarItIsAndTheButtonWaits)
{
    // With notes at hand the export goes straight to writing; without them it would wait on a
    // clock that nobody moves in this test.
    notes.push(application::NotesLoadSuccess{{exportPageNote("of the garden", u"3"_qs, std::nullopt)}, {}, false});
    // Used as a latch: the exporter waits for its timeout, and it is not started until the checks
    // on the running export are done.
    QTimer release;
    release.setSingleShot(true);
    bool told = false;
    during = [&](std::function<void(double)> progress) -> QCoro::Task<void> {
        progress(0.4);
        // Set after the progress was reported, so once the test sees it the 0.4 has been passed
        // on.
        told = true;
        co_await qCoro(&release, &QTimer::timeout);
    };
    open();
    QQuickItem *bar = ui->item(u"exportPdfProgress"_qs);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    exportPdf();
    ASSERT_TRUE(UiHarness::waitFor([&] { return told; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return bar->isVisible(); }));
    EXPECT_DOUBLE_EQ(bar->property("value").toDouble(), 0.4);
    EXPECT_FALSE(ui->item(u"exportPdfConfigure"_qs)->isEnabled());
    ui->screenshot(u"garden_export_page_progress"_qs);

    // A timeout of 0 fires at the next turn of the event loop and lets the waiting exporter go on.
    release.start(0);
    ASSERT_TRUE(UiHarness::waitFor([this] { return calls.size() == 1; }));
    // The call is recorded before the exporter returns, so the page may still be finishing; the
    // hiding of the bar is waited for separately.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !bar->isVisible(); }));
    EXPECT_TRUE(ui->item(u"exportPdfConfigure"_qs)->isEnabled());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

// Shows the two CSV buttons alone, without the page around them. Files go to a temporary folder,
// while the plants to add and the messages are collected in lists instead of changing a garden or
// a screen.
class GardenPlantCsvButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Obstwiese"_qs;
        g.gardenPlants = {exportPagePlant(11, u"Malus domestica"_qs)};
        gardens.push(application::GardenListLoaded{{domain::Garden(g)}});
        presentation::GardenPlantCsvAction::Backend b;
        b.gardens.state = [this] { return gardens.state(); };
        // Only notes the Latin name of each plant to be added; the garden state itself stays as it
        // is.
        b.gardens.send = [this](application::GardenEvent event) {
            if (const auto *add = std::get_if<application::AddGardenPlantEvent>(&event))
                added.append(add->gardenPlant.plant().name_latin());
        };
        b.plants = [this] { return &catalogue; };
        // Chosen anew at each call, so a test can set heldPicker after the backend is installed
        // and it takes the place of the scripted one.
        b.picker = [this]() -> std::shared_ptr<services::FilePicker> {
            if (heldPicker)
                return heldPicker;
            return picker;
        };
        b.documentsDir = [this] { return folder.path(); };
        b.show = [this](services::ScreenMessage message) { messages.append(message.text); };
        b.openFolder = [](const QString &) {};
        // Gives the key back as the text, so the expected messages do not depend on a translation.
        b.texts = [](const QString &key, const QVariantMap &) { return key; };
        // Installed before the buttons are loaded, so that their action finds it.
        presentation::GardenPlantCsvAction::install(b);
        ui = std::make_unique<UiHarness>();
        ASSERT_TRUE(ui->loadPage(u"Hortana.GardenExport"_qs, u"GardenPlantCsvButtons"_qs,
                                 {{u"garden"_qs, QVariantMap{{u"id"_qs, 3}, {u"name"_qs, u"Obstwiese"_qs}}}}, {480, 120}))
            << ui->errors().join(u'\n').toStdString();
        action = ui->item(u"gardenPlantCsvButtons"_qs)->property("csvAction").value<presentation::GardenPlantCsvAction *>();
        ASSERT_NE(action, nullptr);
    }
    void TearDown() override
    {
        ui.reset();
        presentation::GardenPlantCsvAction::install(std::nullopt);
    }
    bool pressAndWait(const QString &button)
    {
        // A failed click ends it at once. A run that is over before click() returns passes too, as
        // busy() is then already false.
        return ui->click(button) && UiHarness::waitFor([this] { return !action->busy(); });
    }

    QTemporaryDir folder;
    ExportPageStates<application::GardenState> gardens{application::GardenInitial{}};
    // The plants an import can recognise; a Latin name not listed here is unknown.
    test::FakePlantCatalogue catalogue{{domain::Plant(1, u"Apfel"_qs, u"Malus domestica"_qs),
                                        domain::Plant(2, u"Hasel"_qs, u"Corylus avellana"_qs)}};
    std::shared_ptr<test::ScriptedFilePicker> picker = std::make_shared<test::ScriptedFilePicker>();
    // Null unless a test sets it.
    std::shared_ptr<services::FilePicker> heldPicker;
    QStringList added;
    QStringList messages;
    std::unique_ptr<UiHarness> ui;
    presentation::GardenPlantCsvAction *action = nullptr;
};

TEST_F(GardenPlantCsvButtonsTest, ACancelledDialogAddsNothingAndTwoKnownRowsOfThreeAddTwo)
{
    picker->cancel();
    ASSERT_TRUE(pressAndWait(u"csvImport"_qs));
    EXPECT_TRUE(added.isEmpty());
    EXPECT_FALSE(messages.join(u'|').contains(u"tCSV_IMPORTED"_qs)) << messages.join(u'|').toStdString();
    // A cancelled run has to give the button back as well, or no second try would be possible.
    EXPECT_TRUE(ui->item(u"csvImport"_qs)->isEnabled());

    const QString path = folder.filePath(u"plants.csv"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Below the header stand three rows: the first and the last name plants of the catalogue, the
    // middle one does not. It is skipped without stopping the import, so the row after it is still
    // added.
    file.write("name_latin;variant\nMalus domestica;Boskoop\nUnbekannt unbekannt;\nCorylus avellana;\n");
    // Closing writes out what is still buffered; the import could otherwise read an incomplete
    // file.
    file.close();
    picker->pickPath(path);
    // Drops what the cancelled run may have shown, so that the message found below is this
    // import's.
    messages.clear();
    ASSERT_TRUE(pressAndWait(u"csvImport"_qs));
    EXPECT_EQ(added, (QStringList{u"Malus domestica"_qs, u"Corylus avellana"_qs}));
    EXPECT_TRUE(messages.contains(u"tCSV_IMPORTED: 2 tPLANTS tADDED"_qs)) << messages.join(u'|').toStdString();
    ui->screenshot(u"garden_plant_csv_buttons"_qs);
}

// A picker whose dialog stays open until the test lets it go.
class HeldPicker final : public services::FilePicker
{
public:
    QCoro::Task<std::optional<services::PickedFile>> pickFile(QString) override
    {
        // Set before the wait begins, so a test that sees it knows that the dialog is open.
        asked = true;
        co_await qCoro(&release, &QTimer::timeout);
        // Let go, it answers as a dialog closed without a file.
        co_return std::nullopt;
    }
    QTimer release;
    bool asked = false;
};

TEST_F(GardenPlantCsvButtonsTest, BothButtonsWaitWhileARunGoesOn)
{
    const auto held = std::make_shared<HeldPicker>();
    // A complete export first, which leaves one file as the count to compare with later.
    ASSERT_TRUE(ui->click(u"csvExport"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !action->busy(); }));
    EXPECT_EQ(QDir(folder.filePath(u"exports"_qs)).entryList({u"*.csv"_qs}).size(), 1);

    // Put in place only now, and used by the next import.
    heldPicker = held;
    ASSERT_TRUE(ui->click(u"csvImport"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return held->asked; }));
    EXPECT_TRUE(action->busy());
    // An open import blocks the export as well as a second import, since both share one busy
    // state.
    EXPECT_FALSE(ui->item(u"csvExport"_qs)->isEnabled());
    EXPECT_FALSE(ui->item(u"csvImport"_qs)->isEnabled());
    // A second run is refused while the dialog is open.
    action->exportCsv();
    // The action was called directly, as the disabled button would not pass a click on. The
    // refusal is therefore the action's own: still one file.
    EXPECT_EQ(QDir(folder.filePath(u"exports"_qs)).entryList({u"*.csv"_qs}).size(), 1);
    held->release.setSingleShot(true);
    // Ends the held dialog, and with it the run, so that both buttons can be used again.
    held->release.start(0);
    ASSERT_TRUE(UiHarness::waitFor([this] { return !action->busy(); }));
    EXPECT_TRUE(ui->item(u"csvExport"_qs)->isEnabled());
    EXPECT_TRUE(ui->item(u"csvImport"_qs)->isEnabled());
}

} // namespace
