// The export page of one garden plant as a user works it: the QR preview scans to the
// plant's link, the link copies and opens, the profile's options dialog starts from uses
// and cultivation every time and loads notes and events only when they are ticked
// (waiting at most 5 s for an empty note bloc), and CSV writes this one plant.
#include "support/fake_plant_catalogue.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"
#include "ui/pdf/pdf_tools_fixture.h"

#include "application/core/state_holder.h"
#include "application/note/note_state.h"
#include "presentation/garden_export/garden_plant_export_actions.h"
#include "presentation/shared/plant_variant.h"
#include "services/csv/garden_plant_csv_helper.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::GardenPlantExportActions;
using services::ScreenMessage;
using test::UiHarness;

namespace {

// Stands in for the note bloc. It starts in NoteInitial and changes state when a test calls
// push(), so a LoadNotes event gets no answer unless the test gives one.
class PageNotes final : public application::Cubit<application::NoteState>
{
public:
    PageNotes() : Cubit(application::NoteInitial{}) {}
    // Lets a test choose the moment of the bloc's answer; the new state reaches the page through
    // the stateChanged connection made in SetUp.
    void push(application::NoteState state) { emitState(std::move(state)); }
};

// gardenPlantId is the plant's number as text, so "12" belongs to the plant with id 12;
// std::nullopt makes a note that is tied to no plant.
domain::Note pageNote(const char *id, const char *title, std::optional<QString> gardenPlantId)
{
    domain::Note note;
    note.id = QString::fromLatin1(id);
    note.title = QString::fromLatin1(title);
    note.note = u"Seen on the plant."_qs;
    note.createdAt = QDateTime(QDate(2026, 4, 2), QTime(9, 0), Qt::UTC);
    note.gardenPlantId = std::move(gardenPlantId);
    return note;
}

// SetUp installs a backend that records what the page asks for, and each test then calls open()
// itself, because one of them needs a plant without an id. Clipboard, CSV helper and PDF files are
// real; notes, events, time and link opening are under the test's control.
class GardenPlantExportPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        domain::GardenPlant::Fields f;
        f.id = 12;
        f.gardenId = 3;
        f.plant = domain::Plant(42, u"Apfel"_qs, u"Malus domestica"_qs);
        f.layer = domain::PlantLayer::A;
        m_plant = domain::GardenPlant(f);
        domain::Garden::Fields g;
        g.id = 3;
        g.name = u"Obstwiese"_qs;
        g.gardenPlants = {m_plant};
        m_garden = domain::Garden(g);

        GardenPlantExportActions::Backend b;
        // Just garden 3 is known, the id that open() passes in the route arguments.
        b.garden = [this](qint64 id) { return id == 3 ? std::optional(m_garden) : std::nullopt; };
        b.outlets.show = [this](ScreenMessage message) { m_messages.append(message); };
        // The closure handed back is what takes the waiting message down; counting its calls shows
        // whether an export cleared its message, and how often.
        b.outlets.showUntilDismissed = [this](ScreenMessage message) {
            m_messages.append(message);
            return std::function<void()>([this] { ++m_dismissed; });
        };
        b.outlets.openFolder = [](const QString &) {};
        b.notes.state = [this] { return m_notes.state(); };
        // The connection is bound to the page's context object, so it ends with that object and a
        // later push() can't call into a page that is gone.
        b.notes.onState = [this](QObject *context, std::function<void()> changed) {
            return QObject::connect(&m_notes, &application::StateHolder::stateChanged, context, std::move(changed));
        };
        // The event is counted and not answered: m_notes stays in its state until a test pushes
        // another one, which is what makes the waiting time testable.
        b.sendNote = [this](application::NoteEvent event) {
            if (std::holds_alternative<application::LoadNotes>(event))
                ++m_loads;
        };
        // The wait for notes runs on this scheduler, so the five seconds pass through advance()
        // and not in real time.
        b.scheduler = m_scheduler;
        // Records the plant's id before it answers, so m_eventLoads shows both that events were
        // asked for and for which plant. The one event it gives is a blossom start.
        b.events = [this](qint64 id) -> QCoro::Task<std::optional<QList<domain::GardenPlantEvent>>> {
            m_eventLoads << id;
            co_return QList<domain::GardenPlantEvent>{
                domain::GardenPlantEvent(1, id, u"blossom_start"_qs, QDateTime(QDate(2026, 4, 20), QTime(8, 0), Qt::UTC))};
        };
        b.csv = [this](QList<domain::GardenPlant> plants, domain::Garden garden,
                       services::CsvScreen &screen) -> QCoro::Task<std::optional<QString>> {
            // The helper lives in the coroutine's frame and so survives the co_await; `screen` is
            // a reference and has to be kept alive by the caller until the task ends. The file
            // goes into the temporary folder.
            services::GardenPlantCsvHelper helper(
                m_catalogue, [](const QString &key, const QVariantMap &) { return key; }, m_documents.path());
            co_return co_await helper.exportGardenPlantsToCsv(plants, garden, screen, true);
        };
        b.copyToClipboard = [](const QString &text) { QGuiApplication::clipboard()->setText(text); };
        // std::nullopt means the link was opened; a text is the reason it was not. The address is
        // recorded in both cases.
        b.openUrl = [this](const QString &address) -> std::optional<QString> {
            m_opened << address;
            return m_openFailure;
        };
        b.network = [this] { return &m_network; };
        b.webBase = u"https://hortana.example"_qs;
        b.documentsDir = m_documents.path();
        // Every text comes back as its key, so the tests compare keys and don't depend on a
        // translation.
        b.texts = [](const QString &key, const QVariantMap &) { return key; };
        b.localeName = u"en"_qs;
        // The backend is set through a static call, not handed to a page, so it has to be in place
        // before open() loads one.
        GardenPlantExportActions::install(b);
    }
    void TearDown() override
    {
        // The page goes first, while the backend it uses is still installed; the backend's
        // closures point into this fixture and must not stay behind for the next test.
        m_ui.reset();
        GardenPlantExportActions::install(std::nullopt);
    }

    // Returns nothing because ASSERT_TRUE needs a void function. Everything that reads m_ui,
    // actions() included, requires this call first.
    void open(const domain::GardenPlant &plant)
    {
        m_ui = std::make_unique<UiHarness>();
        // The route carries just the garden's id and name; the garden with its plants comes from
        // the backend's `garden` function.
        const QVariantMap args{{u"garden"_qs, QVariantMap{{u"id"_qs, 3}, {u"name"_qs, u"Obstwiese"_qs}}},
                               {u"gardenPlant"_qs, presentation::gardenPlantToVariant(plant)}};
        ASSERT_TRUE(m_ui->loadPage(u"Hortana.GardenExport"_qs, u"GardenPlantExportPage"_qs, {{u"routeArgs"_qs, args}},
                                   {480, 900}))
            << m_ui->errors().join(u'\n').toStdString();
    }

    // Read from the page's own property, so the pointer belongs to the page now open and is of no
    // use after m_ui is reset.
    GardenPlantExportActions *actions() const
    {
        return m_ui->item(u"gardenPlantExportPage"_qs)->property("exportActions").value<GardenPlantExportActions *>();
    }

    // Opens the options dialog, ticks the sections named in `toggle` and presses export,
    // or cancels.
    void chooseSections(const QStringList &toggle, bool confirm)
    {
        ASSERT_TRUE(m_ui->click(u"gardenPlantExportProfile"_qs));
        ASSERT_NE(m_ui->waitForPopup(u"profileOptionsDialog"_qs), nullptr);
        // A click flips a section, so naming one that is ticked by default unticks it: {usage,
        // userNotes} turns usage off and userNotes on.
        for (const QString &section : toggle)
            ASSERT_TRUE(m_ui->click(u"profileSection_"_qs + section));
        ASSERT_TRUE(m_ui->click(confirm ? u"profileOptionsExport"_qs : u"profileOptionsCancel"_qs));
        // Lets the dialog finish closing before the caller goes on, so that the next click meets
        // the page or a newly opened dialog.
        ASSERT_TRUE(m_ui->settlePopups());
    }

    QStringList exportedFiles() const
    {
        // A folder that doesn't exist gives an empty list too, so "nothing was written" holds
        // whether or not the export folder was created.
        return QDir(m_documents.path() + u"/exports"_qs).entryList(QDir::Files, QDir::Name);
    }

    // Placeholder values for types that are built from arguments; SetUp replaces both before a
    // test runs.
    domain::GardenPlant m_plant{0, domain::Plant(0, {}, {})};
    domain::Garden m_garden{domain::Garden::Fields{}};
    QTemporaryDir m_documents;
    QList<ScreenMessage> m_messages;
    int m_dismissed = 0;
    PageNotes m_notes;
    int m_loads = 0;
    QList<qint64> m_eventLoads;
    std::shared_ptr<test::FakeScheduler> m_scheduler = std::make_shared<test::FakeScheduler>();
    test::FakePlantCatalogue m_catalogue;
    QStringList m_opened;
    std::optional<QString> m_openFailure;
    QNetworkAccessManager m_network;
    // Declared last and so destroyed first among the members: the page must not outlive the notes,
    // network manager and catalogue it reaches through the backend.
    std::unique_ptr<UiHarness> m_ui;
};

TEST_F(GardenPlantExportPageTest, TheQrPreviewScansToThePlantsLinkWhichCopiesAndOpens)
{
    open(m_plant);
    m_ui->screenshot(u"garden_export/garden_plant_export_page"_qs);
    // The address is webBase, then /gp/ and the plant's id, 12.
    const QString link = u"https://hortana.example/gp/12"_qs;
    EXPECT_EQ(m_ui->item(u"gardenPlantLink"_qs)->property("text").toString(), link);

    // What a phone's scanner sees of the code on the screen.
    QQuickItem *code = m_ui->item(u"gardenPlantQrCode"_qs);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->width(), 180);
    // The reader puts the symbol's type before its content, hence the prefix. Comparing with a
    // list of one also fails if a second code is found there.
    EXPECT_EQ(test::codesOnScreen(m_ui->screenshot(u"garden_export/garden_plant_export_qr"_qs), code),
              QStringList{u"QR-Code:"_qs + link});

    // Emptied first, so the link found afterwards can only have come from the click.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(m_ui->click(u"gardenPlantCopyLink"_qs));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_EQ(m_messages[0].text, u"tLINK_COPIED"_qs);
    EXPECT_EQ(m_messages[0].durationMs, 2000);

    ASSERT_TRUE(m_ui->click(u"gardenPlantLink"_qs));
    EXPECT_EQ(m_opened, QStringList{link});
    // Still the one message from copying: a link that opens says nothing.
    EXPECT_EQ(m_messages.size(), 1);
    struct Case
    {
        QString failure;
        QString message;
    };
    // The first failure is itself the "cannot open" case and gives the plain message; the second
    // is some other error and is appended after a colon.
    for (const Case &c : {Case{u"could_not_open_link"_qs, u"tCANNOT_OPEN_LINK"_qs},
                          Case{u"error_opening_link"_qs, u"tCANNOT_OPEN_LINK: error_opening_link"_qs}}) {
        m_openFailure = c.failure;
        m_messages.clear();
        ASSERT_TRUE(m_ui->click(u"gardenPlantLink"_qs));
        ASSERT_EQ(m_messages.size(), 1) << c.failure.toStdString();
        EXPECT_EQ(m_messages[0].text, c.message);
        EXPECT_EQ(m_messages[0].color, services::MessageColor::red);
    }
}

TEST_F(GardenPlantExportPageTest, APlantWithoutIdHasNoQrCardAndItsPdfButtonsWriteNothing)
{
    domain::GardenPlant::Fields f = m_plant.fields();
    // The id is optional, and without it there is no link to encode.
    f.id = std::nullopt;
    open(domain::GardenPlant(f));
    EXPECT_FALSE(m_ui->item(u"gardenPlantQrCard"_qs)->isVisible());
    m_ui->screenshot(u"garden_export/garden_plant_export_page_without_id"_qs);
    ASSERT_TRUE(m_ui->click(u"gardenPlantExportQrSheet"_qs));
    chooseSections({}, true);
    // Gives queued work a chance to run before the test claims that nothing was written.
    QCoreApplication::processEvents();
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(GardenPlantExportPageTest, CancellingTheOptionsLoadsNothingAndTheDefaultsLoadNeitherNotesNorEvents)
{
    open(m_plant);
    // Unticked, then cancelled: the next opening starts from uses and cultivation again.
    chooseSections({u"usage"_qs, u"userNotes"_qs}, false);
    ASSERT_TRUE(m_ui->click(u"gardenPlantExportProfile"_qs));
    ASSERT_NE(m_ui->waitForPopup(u"profileOptionsDialog"_qs), nullptr);
    m_ui->screenshot(u"garden_export/garden_plant_profile_options"_qs);
    const QStringList sections{u"usage"_qs, u"cultivation"_qs, u"gardenPlantFacts"_qs, u"events"_qs, u"userNotes"_qs};
    for (const QString &section : sections) {
        // Usage was unticked and userNotes ticked before the cancel, so a dialog that kept its
        // last choice would fail on both.
        EXPECT_EQ(m_ui->item(u"profileSection_"_qs + section)->property("checked").toBool(),
                  section == u"usage" || section == u"cultivation")
            << section.toStdString();
    }
    ASSERT_TRUE(m_ui->click(u"profileOptionsCancel"_qs));
    ASSERT_TRUE(m_ui->settlePopups());
    EXPECT_EQ(m_loads, 0);
    EXPECT_TRUE(m_eventLoads.isEmpty());
    EXPECT_TRUE(exportedFiles().isEmpty());

    // Created after the cancelled rounds, so what it records comes from the confirmed export
    // below.
    QSignalSpy finished(actions(), &GardenPlantExportActions::exportFinished);
    chooseSections({}, true);
    // wait() returns on a new signal only, so an export that finished before this line would time
    // out; the count is therefore checked first.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
    EXPECT_EQ(exportedFiles(), QStringList{u"Apfel_12_profile.pdf"_qs});
    EXPECT_EQ(m_loads, 0);
    EXPECT_TRUE(m_eventLoads.isEmpty());
    // One export, one waiting message taken down; the cancelled rounds showed none.
    EXPECT_EQ(m_dismissed, 1);
    // The result dialog shows the written file.
    EXPECT_NE(m_ui->waitForPopup(u"pdfExportResultDialog"_qs), nullptr);
}

TEST_F(GardenPlantExportPageTest, AnEmptyNoteBlocIsLoadedOnceAndWaitedForAtMostFiveSeconds)
{
    open(m_plant);
    QSignalSpy finished(actions(), &GardenPlantExportActions::exportFinished);
    chooseSections({u"events"_qs, u"userNotes"_qs}, true);
    ASSERT_TRUE(UiHarness::waitFor([this] { return m_loads > 0; }));
    EXPECT_EQ(m_loads, 1);
    // The bloc answers only locally cached notes, then nothing more within the time.
    m_notes.push(application::NoteLoading{});
    // One millisecond short of the limit. The loading state pushed before must not count as an
    // answer, so the export is still waiting here.
    m_scheduler->advance(4999);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
    // The answer arrives at 4999 ms and ends the wait. Of the three notes just the one for plant
    // 12 belongs in the profile; the one for plant 13 and the one without a plant must be filtered
    // out.
    m_notes.push(application::NotesLoadSuccess{{pageNote("mine", "Blossom count", u"12"_qs),
                                                pageNote("other", "Other plant", u"13"_qs),
                                                pageNote("garden", "Whole garden", std::nullopt)},
                                               {},
                                               false});
    ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
    EXPECT_EQ(m_loads, 1);
    // Ticking events asks for them once, with this plant's id.
    EXPECT_EQ(m_eventLoads, QList<qint64>{12});
    // The signal's first argument is the path of the written file; it is checked for being empty
    // before it is opened.
    const QString path = finished.first().first().toString();
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // simplified() folds line breaks and runs of spaces, so a title that wraps in the PDF is still
    // found as one phrase.
    const QString text = test::PdfFile(file.readAll()).text().simplified();
    EXPECT_TRUE(text.contains(u"Blossom count"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Other plant"_qs));
    EXPECT_FALSE(text.contains(u"Whole garden"_qs));
    EXPECT_TRUE(text.contains(u"tBlossomStart"_qs)) << text.toStdString();
}

TEST_F(GardenPlantExportPageTest, ABlocThatNeverAnswersIsGivenUpAfterFiveSeconds)
{
    open(m_plant);
    QSignalSpy finished(actions(), &GardenPlantExportActions::exportFinished);
    chooseSections({u"userNotes"_qs}, true);
    ASSERT_TRUE(UiHarness::waitFor([this] { return m_loads > 0; }));
    m_scheduler->advance(4999);
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
    // 4999 + 1 = 5000 ms: the limit itself ends the wait.
    m_scheduler->advance(1);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
    // Giving up on the notes doesn't give up the export: a file is still written.
    EXPECT_FALSE(finished.first().first().toString().isEmpty());
    EXPECT_EQ(m_loads, 1);
}

TEST_F(GardenPlantExportPageTest, CsvWritesThisOnePlant)
{
    open(m_plant);
    QSignalSpy finished(actions(), &GardenPlantExportActions::exportFinished);
    ASSERT_TRUE(m_ui->click(u"gardenPlantExportCsvHeader"_qs));
    ASSERT_TRUE(m_ui->click(u"gardenPlantExportCsvButton"_qs));
    ASSERT_TRUE(finished.count() > 0 || finished.wait(30000));
    const QString path = finished.first().first().toString();
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The trailing newline has to go first, since split() would otherwise return an empty third
    // entry for a header and one row.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << "the header and one row";
    // The row starts with the Latin name and its cells are separated by semicolons.
    EXPECT_TRUE(lines[1].startsWith("Malus domestica;")) << lines[1].toStdString();
}

} // namespace
