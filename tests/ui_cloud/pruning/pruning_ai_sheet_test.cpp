// The AI pruning advice sheet against the local cloud's pruning advisor, as a user meets it:
// without its plant or with too few Mossbits nothing is charged; a text answer is paid and
// kept as one note with the photo; a picture answer draws the cuts and keeps the annotated
// photo as a second note; failures give the charge back; a sheet closed during the payment
// gets it back, one closed before the answer keeps the paid answer; a reopened advice with
// cuts shows them at once and lends its picture to tasks; dictation and copy.
#include "support/captured_logs.h"
#include "support/scripted_speech_recognizer.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"
#include "ui_cloud/paid_feature_fixture.h"

#include "app/i18n/localization.h"
#include "application/pruning/pruning_coach_cubit.h"
#include "domain/core/next_signal.h"
#include "presentation/pruning/cuts_painter.h"
#include "presentation/pruning/pruning_ai_sheet_model.h"
#include "services/ai/ai_edge_clients.h"
#include "services/statistics/season_slots.h"

#include <QBuffer>
#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QTest>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtMath>

#include <cmath>

namespace application = hortana::application;
namespace domain = hortana::domain;
namespace services = hortana::services;
using hortana::presentation::CutsPainter;
using hortana::presentation::PruningAiSheetModel;
using hortana::test::UiHarness;
using hortana::test::statsui::findItem;

namespace {

// The garden plant that orchard() holds and that openSheet() passes on unless a test names
// another.
constexpr qint64 applePlantId = 7101;

// A garden with a single apple tree. The plant's gardenId and the garden's id have to agree, and
// the values come back in the request and the notes that the tests compare: zone 7, "Malus
// domestica", garden "71".
domain::Garden orchard()
{
    domain::GardenPlant::Fields plant;
    plant.id = applePlantId;
    plant.gardenId = 71;
    plant.plant = domain::Plant(301, u"Apple"_qs, u"Malus domestica"_qs);
    // Counted back from the current year so that the age sent to the advisor is 4 in whatever year
    // the tests run.
    plant.germYear = QDate::currentDate().year() - 4;
    domain::Garden::Fields garden;
    garden.id = 71;
    garden.name = u"Orchard"_qs;
    garden.hardinessZone = 7;
    garden.gardenPlants = {domain::GardenPlant(plant)};
    return domain::Garden(garden);
}

// A photo of `size` with a dark trunk on a pale ground, written as a JPEG.
QString writePhoto(const QString &path, QSize size = {480, 360})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xC8, 0xE6, 0xC9));
    QPainter painter(&image);
    // At 480 x 360 the trunk starts at x = 228, is 24 wide and begins at y = 120. Its height is
    // that of the whole picture, so it runs past the bottom edge, where it is clipped.
    painter.fillRect(QRect(size.width() / 2 - 12, size.height() / 3, 24, size.height()), QColor(0x5D, 0x40, 0x37));
    // The painter must let go of the image before it is saved.
    painter.end();
    image.save(path, "JPEG");
    return path;
}

// The limits leave room for smoothed edges but shut out the photo's own colours: the trunk has a
// red of only 93, and the ground has a green of 230.
bool isCutRed(QColor c)
{
    return c.red() > 180 && c.green() < 110 && c.blue() < 110;
}

// The pale ground of the photo, with a red of 200, does not count as white, so only the painter's
// rims do.
bool isWhite(QColor c)
{
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

// Runs the real sheet and its model against the local cloud while everything the sheet sends out
// is recorded here: requests, notes, messages and destinations. Tests set the fields first, open
// the sheet with openSheet(), and then read those lists next to the balance and the payments.
class PruningAiSheetTest : public hortana::test::PaidFeatureTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        photo = writePhoto(files.filePath(u"tree.jpg"_qs));
        speech = std::make_shared<hortana::test::ScriptedSpeechRecognizer>();
    }
    void TearDown() override
    {
        // The harness goes first, and the sheet and its model with it, so no live model is left
        // when the sources are withdrawn.
        ui.reset();
        PruningAiSheetModel::install(std::nullopt);
    }

    // Builds the sources from the fixture. The speech recognizer and whether a fixed time applies
    // are taken over at this moment, so they must be set before; the gardens, the canned answer
    // and the hold and close switches are looked up at each call and may change while a sheet is
    // open.
    void install()
    {
        PruningAiSheetModel::Sources s;
        s.cloud = sharedCloud();
        // The stand-in answers; the test only reads what the sheet asked.
        s.advise = [this](services::PruningAdviceRequest request) -> QCoro::Task<domain::PruningAdviceResult> {
            // Recorded before any answer is made, so a held or failing request counts as asked
            // too.
            asked.append(request);
            // Only where the stand-in cannot answer so: a text answer that has cuts.
            if (cannedAnswer)
                co_return *cannedAnswer;
            if (holdAnswer) {
                // Tells the test that the request is now waiting at the gate. release() must come
                // after this, since a timeout that fires earlier would be missed and the answer
                // would go on waiting.
                held = true;
                (void)co_await hortana::domain::nextSignal(&gate, &QTimer::timeout);
            }
            // The service lives in the coroutine itself and so stays alive until its answer is in.
            services::PruningAdvisorService advisor(*cloud);
            co_return co_await advisor.getAdvice(request);
        };
        s.textPrice = [this] { return prices->pruningAdviceTextCost(); };
        s.imagePrice = [this] { return prices->pruningAdviceImageCost(); };
        s.balance = [this]() -> qint64 { return balance(); };
        // The model calls this once a charge is taken, which gives a test the one moment between
        // the payment and the request to close the sheet.
        s.refreshUser = [this] {
            ++refreshes;
            if (closeOnCharge && sheet)
                QMetaObject::invokeMethod(sheet, "close");
        };
        s.gardens = [this] { return application::GardenState{application::GardenListLoaded{gardens}}; };
        // Only requests to add a note are kept; any other note event is dropped without a trace.
        s.sendNote = [this](application::NoteEvent event) {
            if (auto *added = std::get_if<application::AddNoteRequested>(&event))
                notes.append(*added);
        };
        s.userId = [this] { return user.id; };
        s.speech = speech;
        s.show = [this](hortana::app::SnackBar bar) { messages.append(bar.text); };
        // The sources are installed before the harness exists, so until then a text is answered
        // with its own key.
        s.texts = [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
        s.localeName = [] { return u"en"_qs; };
        s.navigate = [this](QVariantMap destination) { destinations.append(destination); };
        // Inside the temporary folder, so that pictures() finds what the sheet writes and the
        // files vanish with the test.
        s.dataDir = files.filePath(u"data"_qs);
        // Without a fixed time the model keeps its own clock.
        if (fixedNow)
            s.now = [this] { return *fixedNow; };
        PruningAiSheetModel::install(s);
    }

    // Opens a fresh sheet, replacing any earlier one together with its window. The assertions end
    // only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop there as well. The
    // earlier sheet and model pointers are no longer valid once the old harness is gone.
    void openSheet(QVariantMap properties = {}, QSize size = {600, 1000})
    {
        install();
        ui.reset();
        ui = std::make_unique<UiHarness>();
        // The defaults fill only what the caller left out, so a test can pass an unknown plant or
        // a photo that cannot be read.
        if (!properties.contains(u"gardenPlantId"_qs))
            properties.insert(u"gardenPlantId"_qs, applePlantId);
        if (!properties.contains(u"photoPath"_qs))
            properties.insert(u"photoPath"_qs, photo);
        ASSERT_TRUE(ui->loadPopup(u"Hortana.Pruning"_qs, u"PruningAiSheet"_qs, properties, size));
        sheet = ui->object(u"pruningAiSheet"_qs);
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(sheet, "open");
        // Clicks must not land while the sheet is still moving in.
        ASSERT_TRUE(ui->settlePopups());
        // The model is a child of the sheet and is not owned here; it lasts until the next
        // openSheet() or the end of the test.
        model = sheet->findChild<PruningAiSheetModel *>();
        ASSERT_NE(model, nullptr);
    }
    [[nodiscard]] QQuickItem *item(const QString &name) const { return findItem(*ui, name); }
    // An item that is not there gives an empty text, so a comparison fails with a message instead
    // of a crash.
    [[nodiscard]] QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    [[nodiscard]] QString tr(const QString &key) const { return ui->localization().translations().text(key, {}); }
    // An item that does not exist counts as not shown, which lets the tests ask for parts the
    // sheet may not have created.
    [[nodiscard]] bool shown(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    [[nodiscard]] bool sheetOpen() const { return sheet && sheet->property("opened").toBool(); }
    // Enters the question as a user would and sends it. The result only says that the click
    // worked; the answer has to be waited for.
    bool ask(const QString &question)
    {
        QQuickItem *field = item(u"pruneAiQuestion"_qs);
        if (!field)
            return false;
        // The field comes filled with the default question, so it is emptied first; with an empty
        // `question` it then stays empty.
        field->setProperty("text", QString());
        if (!question.isEmpty() && !ui->type(field, question))
            return false;
        return ui->click(item(u"pruneAiSend"_qs));
    }
    bool idle() const
    {
        // Waits, for up to 30 seconds, rather than just looking. It is also true before a request
        // has begun, so the tests first wait for a result, an error or a refund and call this
        // afterwards.
        return UiHarness::waitFor([this] { return !model->loading() && !model->imageLoading() && !model->busy(); }, 30000);
    }
    // The PNGs of annotated photos in the app's data folder.
    [[nodiscard]] QStringList pictures() const
    {
        // The search includes subfolders because the sheet writes its pictures one level below the
        // data folder. It gives an empty list as long as nothing was written.
        QStringList found;
        QDirIterator it(files.filePath(u"data"_qs), {u"pruning_cuts_*.png"_qs}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next());
        return found;
    }

    QTemporaryDir files;
    QString photo;
    std::shared_ptr<hortana::test::ScriptedSpeechRecognizer> speech;
    // Read on every call of the source, so a test can add a garden before it opens the sheet.
    QList<domain::Garden> gardens{orchard()};
    QList<services::PruningAdviceRequest> asked;
    QList<application::AddNoteRequested> notes;
    QStringList messages;
    QList<QVariantMap> destinations;
    std::optional<QDateTime> fixedNow;
    // While this is set it answers every request, the advisor is not asked, and holdAnswer has no
    // effect.
    std::optional<domain::PruningAdviceResult> cannedAnswer;
    int refreshes = 0;
    bool closeOnCharge = false;
    bool holdAnswer = false;
    bool held = false;
    // Lets a held answer go on.
    QTimer gate;
    // The timer fires from the event loop and not inside this call, so the test has to go on
    // waiting for the held answer to move.
    void release()
    {
        gate.setSingleShot(true);
        gate.start(0);
    }
    std::unique_ptr<UiHarness> ui;
    // Owned by the harness, as is the model; both are only borrowed here.
    QObject *sheet = nullptr;
    PruningAiSheetModel *model = nullptr;
};

} // namespace

TEST_F(PruningAiSheetTest, WithoutItsPlantOrEnoughMossbitsNothingIsCharged)
{
    // One Mossbit short of the text price of 200.
    signInWith(u"pruneai-ctx"_qs, 199);
    // No plant of that id in the gardens.
    ASSERT_NO_FATAL_FAILURE(openSheet({{u"gardenPlantId"_qs, qint64(999999)}}));
    ASSERT_TRUE(ui->click(item(u"pruneAiSend"_qs)));
    // The balance is too low here as well, yet the sheet has to name the missing plant.
    EXPECT_EQ(text(u"pruneAiError"_qs), tr(u"tPRUNE_AI_NO_CONTEXT"_qs));
    ui->screenshot(u"pruning/ai_sheet_no_context"_qs);

    // 199 against the price of 200: the not-enough dialog, and going to earn leaves the sheet.
    ASSERT_NO_FATAL_FAILURE(openSheet());
    EXPECT_EQ(text(u"pruneAiSendText"_qs), tr(u"tPRUNE_AI_SEND"_qs).arg(200));
    ui->screenshot(u"pruning/ai_sheet_question"_qs);
    ASSERT_TRUE(ui->click(item(u"pruneAiSend"_qs)));
    ASSERT_NE(ui->waitForPopup(u"notEnoughMossbitsDialog"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    ui->screenshot(u"pruning/ai_sheet_not_enough"_qs);
    ASSERT_TRUE(ui->click(item(u"notEnoughGoEarn"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !sheetOpen(); }));
    ASSERT_EQ(destinations.size(), 1);
    // The destination is only recorded, not followed, so the test sees the request to open the
    // achievements.
    EXPECT_EQ(destinations[0].value(u"route"_qs), u"AchievementsRoute"_qs);
    EXPECT_EQ(destinations[0].value(u"verb"_qs), u"push"_qs);
    EXPECT_EQ(balance(), 199);
    // payments() counts the charges of an amount, and with `true` as its second argument those
    // given back. A balance of 199 alone would not tell "never charged" from "charged and
    // refunded".
    EXPECT_EQ(payments(200), 0);
    EXPECT_TRUE(asked.isEmpty());

    // A balance equal to the price goes on to the payment.
    setBalance(200);
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ask(QString()));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->hasResult(); }, 30000));
    // 200 - 200 = 0: only a balance below the price is refused, not one that just covers it.
    EXPECT_EQ(balance(), 0);
}

TEST_F(PruningAiSheetTest, ATextAnswerIsPaidAndKeptAsOneNoteWithThePhoto)
{
    signInWith(u"pruneai-text"_qs, 1000);
    ASSERT_NO_FATAL_FAILURE(openSheet());
    // The default question stands in the field from the start, so sending without typing asks
    // something sensible.
    EXPECT_EQ(text(u"pruneAiQuestion"_qs), tr(u"tPRUNE_AI_DEFAULT_QUESTION"_qs));
    // Blanks alone count as no question; the request below must then carry an empty text and not
    // the three spaces.
    ASSERT_TRUE(ask(u"   "_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->hasResult(); }, 30000));
    // The result can be there before the note is stored and the buttons are free, so the checks
    // wait for both.
    ASSERT_TRUE(idle());

    ASSERT_EQ(asked.size(), 1);
    // Builds the JSON from the recorded request with the service's own function, so the comparison
    // covers what a request turns into. The keys are compared in order.
    const hortana::services::AiJson body = services::PruningAdvisorService::body(asked[0]);
    QStringList keys;
    for (const auto &[key, value] : body.items())
        keys.append(QString::fromStdString(key));
    EXPECT_EQ(keys, (QStringList{u"plant_latin"_qs, u"plant_common"_qs, u"age_years"_qs, u"season"_qs,
                                 u"hardiness_zone"_qs, u"question"_qs, u"photo_base64"_qs, u"lang"_qs,
                                 u"want_image"_qs}));
    EXPECT_EQ(body["want_image"], false);
    EXPECT_EQ(body["question"], "") << "an empty question is sent as the empty text";
    EXPECT_EQ(body["plant_latin"], "Malus domestica");
    EXPECT_EQ(body["age_years"], 4);
    EXPECT_EQ(body["hardiness_zone"], 7);
    // The season goes out as translated text. It is worked out here for the same garden, because
    // the phase depends on the day the test runs.
    EXPECT_EQ(QString::fromStdString(body["season"].get<std::string>()),
              tr(services::SeasonSlots::phaseKey(services::SeasonSlots::phaseForGarden(gardens[0]))));
    QFile sent(photo);
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    // Byte for byte the stored file, neither scaled nor encoded again.
    EXPECT_EQ(asked[0].photo, sent.readAll()) << "the photo goes as stored";

    // 1000 - 200 = 800, with one charge and nothing given back.
    EXPECT_EQ(balance(), 800);
    EXPECT_EQ(payments(200), 1);
    EXPECT_EQ(payments(200, true), 0);
    EXPECT_TRUE(text(u"pruneAiAdvice"_qs).contains(u"Apple"_qs));
    EXPECT_TRUE(model->cuts().isEmpty());
    // A text answer without cuts still offers the picture, at its own price of 800.
    EXPECT_EQ(text(u"pruneAiImageText"_qs), tr(u"tPRUNE_AI_IMAGE_BTN"_qs).arg(800));

    ASSERT_EQ(notes.size(), 1);
    const application::AddNoteRequested &note = notes[0];
    EXPECT_EQ(note.photoPath, photo);
    EXPECT_EQ(note.note.title, tr(u"tPRUNE_AI_NOTE_TITLE"_qs).arg(u"Apple"_qs));
    EXPECT_EQ(note.subtitle, note.note.title);
    EXPECT_EQ(note.note.note, model->result()->advice);
    EXPECT_EQ(note.note.userId, user.id);
    // Notes carry ids as text, so the numeric ids 71 and 7101 are compared as strings.
    EXPECT_EQ(note.note.gardenId, u"71"_qs);
    EXPECT_EQ(note.note.gardenPlantId, QString::number(applePlantId));
    EXPECT_FALSE(note.note.isPublic);
    EXPECT_FALSE(note.note.task.has_value());
    EXPECT_EQ(QUuid(note.note.id).version(), QUuid::Random);
    // The time is kept in UTC, which makes it independent of the zone the device is in.
    EXPECT_EQ(note.note.createdAt.timeSpec(), Qt::UTC);
    EXPECT_TRUE(messages.contains(tr(u"tPRUNE_AI_NOTE_SAVED"_qs)));
    ui->screenshot(u"pruning/ai_sheet_text_result"_qs);
}

TEST_F(PruningAiSheetTest, APictureAnswerDrawsTheCutsAndKeepsTheAnnotatedPhoto)
{
    signInWith(u"pruneai-image"_qs, 1000);
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ask(u"Where?"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->hasResult(); }, 30000));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(ui->click(item(u"pruneAiImageButton"_qs)));
    // Storing the annotated note comes last, after the answer, the drawing and the writing of the
    // PNG, so waiting for it covers all of them.
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->cutsNoteSaved(); }, 30000));
    ASSERT_TRUE(idle());
    // The text took 200 and the picture 800, which uses up the 1000 exactly.
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[1].wantImage);

    // One PNG, in a folder only the user can read.
    const QStringList written = pictures();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0], model->annotatedPath());
    EXPECT_TRUE(QFileInfo(written[0]).fileName().startsWith(u"pruning_cuts_"_qs));
    EXPECT_EQ(QFileInfo(written[0]).path(), files.filePath(u"data/shared"_qs)) << "under the app's data folder";
    // The mask picks out the rights of the group and of others on the folder; all six have to be
    // off.
    EXPECT_EQ(QFileInfo(QFileInfo(written[0]).path()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                   QFile::ExeOther),
              QFile::Permissions());
    const QImage png(written[0]);
    QQuickItem *frame = item(u"pruneAiPhoto"_qs);
    ASSERT_NE(frame, nullptr);
    // The picture is captured from the frame on the screen, not from the photo file, so its width
    // follows the frame times the capture ratio.
    EXPECT_EQ(png.width(), qRound(frame->width() * PruningAiSheetModel::capturePixelRatio));

    // Red lines with a white rim at every cut, numbered badges and a legend.
    const QList<domain::PruningCut> cuts = model->result()->cuts;
    ASSERT_EQ(cuts.size(), 3);
    for (const domain::PruningCut &cut : cuts) {
        // Cuts are given as fractions of the picture. Multiplying by width - 1 puts 1.0 on the
        // last pixel instead of one past it: at a width of 601, x = 0.5 is pixel 300.
        const QPoint centre(qRound(cut.x * (png.width() - 1)), qRound(cut.y * (png.height() - 1)));
        EXPECT_TRUE(isCutRed(png.pixelColor(centre))) << cut.x << " " << cut.y;
    }
    EXPECT_EQ(ui->items(u"pruneAiLegendRow"_qs).size(), 3);
    EXPECT_TRUE(shown(u"pruneAiCutsHint"_qs));
    EXPECT_FALSE(shown(u"pruneAiImageButton"_qs)) << "an answer with cuts offers no picture request";

    // The advice note is not stored again; the annotated one follows with the cut list.
    ASSERT_EQ(notes.size(), 2);
    const application::AddNoteRequested &annotated = notes[1];
    EXPECT_EQ(annotated.photoPath, written[0]);
    EXPECT_EQ(annotated.note.title, tr(u"tPRUNE_AI_NOTE_TITLE_CUTS"_qs).arg(u"Apple"_qs));
    // The list is the end of the note, with a line break after the last cut, so nothing may follow
    // it.
    EXPECT_TRUE(annotated.note.note->endsWith(u"3. "_qs + cuts[2].title + u" \u2014 "_qs + cuts[2].reason + u'\n'));
    EXPECT_TRUE(annotated.note.note->contains(u"\n1. "_qs + cuts[0].title + u" \u2014 "_qs + cuts[0].reason));
    EXPECT_TRUE(messages.contains(tr(u"tPRUNE_AI_CUTS_NOTE_SAVED"_qs)));
    ui->screenshot(u"pruning/ai_sheet_cuts"_qs);
}

TEST_F(PruningAiSheetTest, AFailedRequestGivesTheChargeBack)
{
    signInWith(u"pruneai-fail"_qs, 1000);
    // A file that can be read but does not hold an image, for the third case below.
    QFile plain(files.filePath(u"notes.txt"_qs));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no picture here");
    plain.close();
    struct Case
    {
        const char *what;
        QString photo;
        QString question;
        // Whether anything was charged (and given back).
        bool charged;
    };
    // The cases differ in where they fail. A missing photo is noticed before the payment, so there
    // is nothing to give back; a failing advisor and a file that is no picture show up after it,
    // so one refund is due. The "#500" in a question makes the advisor fail.
    const QList<Case> cases{
        {"the advisor fails", photo, u"Why? #500"_qs, true},
        {"the photo cannot be read", files.filePath(u"missing.jpg"_qs), u"Why?"_qs, false},
        {"the photo is no picture", plain.fileName(), u"Why?"_qs, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        hortana::test::CapturedLogs logs;
        // The cases share one account and its refunds add up, so each case counts only what it
        // added.
        const int refundsBefore = payments(200, true);
        ASSERT_NO_FATAL_FAILURE(openSheet({{u"photoPath"_qs, c.photo}}));
        ASSERT_TRUE(ask(c.question));
        ASSERT_TRUE(UiHarness::waitFor([this] { return !model->error().isEmpty(); }, 30000));
        ASSERT_TRUE(idle());
        EXPECT_EQ(text(u"pruneAiError"_qs), tr(u"tPRUNE_AI_ERROR"_qs));
        EXPECT_TRUE(logs.errors().contains(u"Pruning AI advice failed"_qs));
        // The balance is 1000 whether a charge was given back or never taken; the number of
        // refunds on the next line tells the two apart.
        EXPECT_EQ(balance(), 1000) << "the balance stays whole";
        EXPECT_EQ(payments(200, true) - refundsBefore, c.charged ? 1 : 0);
        EXPECT_FALSE(model->hasResult());
        EXPECT_TRUE(item(u"pruneAiSend"_qs)->isEnabled());
        EXPECT_TRUE(notes.isEmpty());
    }
    ui->screenshot(u"pruning/ai_sheet_error"_qs);

    // A failed picture request leaves the result as it was, its button ready again.
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ask(u"Where?"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->hasResult(); }, 30000));
    ASSERT_TRUE(idle());
    const QString advice = model->result()->advice;
    // Set on the model directly, so that the picture request fails although the text request
    // before it went through.
    model->setQuestion(u"Where? #500"_qs);
    ASSERT_TRUE(ui->click(item(u"pruneAiImageButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return payments(800, true) == 1; }, 30000));
    ASSERT_TRUE(idle());
    EXPECT_EQ(model->result()->advice, advice);
    EXPECT_TRUE(shown(u"pruneAiResultView"_qs));
    EXPECT_TRUE(item(u"pruneAiImageButton"_qs)->isEnabled());
    // The text cost 200 and stays paid: 1000 - 200 = 800, then 800 taken and 800 returned for the
    // picture.
    EXPECT_EQ(balance(), 800);
    // The one note belongs to the text answer; neither the failed picture nor the failed cases
    // before it left another.
    EXPECT_EQ(notes.size(), 1);
}

TEST_F(PruningAiSheetTest, ClosingDuringThePaymentRefundsAndClosingBeforeTheAnswerKeepsIt)
{
    signInWith(u"pruneai-close"_qs, 1000);
    // Closed as soon as the charge is taken: nothing is asked and the charge comes back.
    closeOnCharge = true;
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ask(u"Where?"_qs));
    // The refund is the last thing to happen on this path, so the checks that nothing was asked or
    // noted come after it.
    ASSERT_TRUE(UiHarness::waitFor([this] { return payments(200, true) == 1; }, 30000));
    EXPECT_EQ(balance(), 1000);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(notes.isEmpty());
    closeOnCharge = false;

    // Closed while the advisor works: the paid answer reaches the coach run and the notes.
    application::PruningCoachCubit run(domain::PruningCutType::winter, 71, applePlantId,
                                       domain::PruningCoachKind::none, domain::PruningMode::young, 0,
                                       [](auto, auto, auto) { return QList<domain::PruningStepDef>(); });
    // Holds the next request inside the advisor source, so that the sheet can be closed at a known
    // point.
    holdAnswer = true;
    ASSERT_NO_FATAL_FAILURE(openSheet({{u"coachRun"_qs, QVariant::fromValue<QObject *>(&run)}}));
    ASSERT_TRUE(ask(u"Where?"_qs));
    // Only now is the charge surely past and the request under way; closing earlier could run into
    // the refund of the first part.
    ASSERT_TRUE(UiHarness::waitFor([this] { return held; }, 30000));
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(UiHarness::waitFor([this] { return !sheetOpen(); }));
    release();
    ASSERT_TRUE(UiHarness::waitFor([this] { return notes.size() == 1; }, 30000));
    EXPECT_EQ(balance(), 800);
    EXPECT_EQ(payments(200, true), 1) << "only the first payment came back";
    // The sheet is gone by now, so the answer must have been handed to the run without it, along
    // with the photo and its shape.
    ASSERT_TRUE(run.state().aiResult.has_value());
    EXPECT_TRUE(run.state().aiResult->advice.contains(u"Apple"_qs));
    EXPECT_EQ(run.state().aiPhotoPath, photo);
    ASSERT_TRUE(run.state().aiImgAspect.has_value());
    // The aspect is width by height of the photo from writePhoto(), about 1.333.
    EXPECT_DOUBLE_EQ(*run.state().aiImgAspect, 480.0 / 360.0);
    EXPECT_EQ(notes[0].photoPath, photo);
}

TEST_F(PruningAiSheetTest, AReopenedAdviceShowsItsCutsAtOnceAndLendsThePictureToTasks)
{
    // With a balance of 0 nothing in this test can be paid for, so all of it has to work without a
    // charge.
    signInWith(u"pruneai-reopen"_qs, 0);
    // Must be set before openSheet(), which passes the clock on to the model.
    fixedNow = QDateTime(QDate(2026, 3, 15), QTime(10, 30));
    // The first cut has no title and the second no reason, to show how each gap looks in the
    // legend and in the task text. The advice also holds a picture, of which only the description
    // may stay.
    const QVariantMap saved{
        {u"advice"_qs, u"## Apple\n\nCut the crossing branch. ![sketch](http://127.0.0.1:9/sketch.png)"_qs},
        {u"cuts"_qs, QVariantList{QVariantMap{{u"x"_qs, 0.3}, {u"y"_qs, 0.4}, {u"angle"_qs, 20},
                                              {u"title"_qs, u""_qs}, {u"reason"_qs, u"Rubs"_qs}},
                                  QVariantMap{{u"x"_qs, 0.7}, {u"y"_qs, 0.6}, {u"angle"_qs, 120},
                                              {u"title"_qs, u"Leader"_qs}, {u"reason"_qs, u""_qs}}}},
        {u"best_cut_month"_qs, 3},
    };
    ASSERT_NO_FATAL_FAILURE(openSheet({{u"initialResult"_qs, saved}, {u"initialAspect"_qs, 480.0 / 360.0}}));
    EXPECT_TRUE(shown(u"pruneAiPhoto"_qs));
    EXPECT_EQ(ui->items(u"pruneAiLegendRow"_qs).size(), 2);
    // The cuts are visible at once, but the annotated file is written afterwards; the tasks need
    // its path, so this waits for it.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !model->annotatedPath().isEmpty(); }, 30000));
    EXPECT_TRUE(notes.isEmpty()) << "a reopened advice stores no note";
    EXPECT_FALSE(model->adviceMarkdown().contains(u"!["_qs)) << "pictures of the advice load nothing";
    EXPECT_TRUE(model->adviceMarkdown().contains(u"sketch"_qs));
    // A cut without a title shows only its reason.
    const QList<QQuickItem *> titles = ui->items(u"pruneAiLegendTitle"_qs);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_FALSE(titles[0]->isVisible());
    ui->screenshot(u"pruning/ai_sheet_reopened"_qs);

    // Two confirmed days store two tasks, each with the annotated photo.
    for (const QDate &day : {QDate(2027, 3, 1), QDate(2027, 3, 2)}) {
        ASSERT_TRUE(ui->click(item(u"pruneAiSaveTask"_qs)));
        QObject *picker = ui->waitForPopup(u"datePickerDialog"_qs);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(ui->settlePopups());
        // In both rounds the picker starts from the suggested day, not from the one confirmed
        // before.
        EXPECT_EQ(picker->property("selectedDate").toDate(), QDate(2027, 3, 1)) << "March has begun: next year's";
        // The range begins on the day of the fixed clock and reaches to 1 January 2029.
        EXPECT_EQ(picker->property("from").toDate(), QDate(2026, 3, 15));
        EXPECT_EQ(picker->property("to").toDate(), QDate(2029, 1, 1));
        // The day is set on the picker itself instead of being clicked in the calendar; confirming
        // still goes through the button.
        picker->setProperty("selectedDate", QDateTime(day, QTime(0, 0)));
        ui->screenshot(u"pruning/ai_sheet_task_date"_qs);
        ASSERT_TRUE(ui->click(item(u"datePickerOk"_qs)));
        ASSERT_TRUE(ui->settlePopups());
    }
    ASSERT_EQ(notes.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const application::AddNoteRequested &task = notes[i];
        ASSERT_TRUE(task.note.task.has_value());
        const QDate day(2027, 3, 1 + i);
        // The due time is midnight local time turned into UTC. In a zone one hour ahead, 1 March
        // 00:00 becomes 28 February 23:00, so the UTC date alone can be a day early.
        EXPECT_EQ(task.note.task->dueDate, QDateTime(day, QTime(0, 0)).toUTC());
        EXPECT_EQ(task.note.task->dueDate->timeSpec(), Qt::UTC);
        EXPECT_FALSE(task.note.task->isDone);
        EXPECT_EQ(task.photoPath, model->annotatedPath());
        EXPECT_EQ(task.note.title, tr(u"tPRUNE_AI_TASK_TITLE"_qs).arg(u"Apple"_qs));
        // An empty title still leaves its place before the dash, hence the two spaces after "1.";
        // an empty reason drops the dash altogether, as in "2. Leader".
        EXPECT_TRUE(task.note.note->endsWith(u"**\n1.  \u2014 Rubs\n2. Leader\n"_qs)) << task.note.note->toStdString();
        EXPECT_TRUE(messages.contains(tr(u"tPRUNE_AI_TASK_SAVED"_qs).arg(day.toString(u"dd.MM.yyyy"_qs))));
    }
}

TEST_F(PruningAiSheetTest, DictationReplacesTheQuestionAndCopyFillsTheClipboard)
{
    signInWith(u"pruneai-mic"_qs, 0);
    // The installed source shares this recognizer, so it is unavailable by the time the microphone
    // is pressed.
    speech->available = false;
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ui->click(item(u"pruneAiMic"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return messages.contains(tr(u"tPRUNE_AI_MIC_UNAVAILABLE"_qs)); }));
    EXPECT_FALSE(model->listening());

    // A new recognizer has to be there before openSheet(), which hands the current one to the
    // sources.
    speech = std::make_shared<hortana::test::ScriptedSpeechRecognizer>();
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ui->click(item(u"pruneAiMic"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->listening(); }));
    EXPECT_TRUE(shown(u"pruneAiListening"_qs));
    ui->screenshot(u"pruning/ai_sheet_listening"_qs);
    // `false` marks an interim result; without it, what is heard is final.
    speech->hear(u"Which water shoots go"_qs, false);
    EXPECT_EQ(model->question(), tr(u"tPRUNE_AI_DEFAULT_QUESTION"_qs)) << "only final results count";
    speech->hear(u"Which water shoots go?"_qs);
    EXPECT_EQ(text(u"pruneAiQuestion"_qs), u"Which water shoots go?"_qs);
    // A final result also ends listening, so the microphone has to be pressed again for the next
    // one.
    EXPECT_FALSE(model->listening());
    ASSERT_TRUE(ui->click(item(u"pruneAiMic"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->listening(); }));
    speech->hear(u"   "_qs);
    EXPECT_EQ(model->question(), u"Which water shoots go?"_qs) << "an empty result only ends listening";
    EXPECT_FALSE(model->listening());

    ASSERT_NO_FATAL_FAILURE(openSheet({{u"initialResult"_qs, QVariantMap{{u"advice"_qs, u"Cut above a bud."_qs}}}}));
    ASSERT_TRUE(ui->click(item(u"pruneAiCopy"_qs)));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Cut above a bud."_qs);
    EXPECT_TRUE(messages.contains(tr(u"tPRUNE_AI_COPIED"_qs)));
    EXPECT_TRUE(shown(u"pruneAiImageButton"_qs)) << "an advice without cuts offers the picture";
}

TEST_F(PruningAiSheetTest, EachAnswerStoresTheNotesItHasNotStoredYet)
{
    signInWith(u"pruneai-notes"_qs, 2000);
    // A reopened advice without cuts counts as stored: its picture answer adds only the annotated note.
    ASSERT_NO_FATAL_FAILURE(
        openSheet({{u"initialResult"_qs, QVariantMap{{u"advice"_qs, u"Thin the crown."_qs}}}}));
    // The picture is asked for straight away, without a text answer in this sheet, so only the 800
    // for the picture are due: 2000 - 800 = 1200.
    ASSERT_TRUE(ui->click(item(u"pruneAiImageButton"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->cutsNoteSaved(); }, 30000));
    ASSERT_TRUE(idle());
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].note.title, tr(u"tPRUNE_AI_NOTE_TITLE_CUTS"_qs).arg(u"Apple"_qs));
    EXPECT_EQ(notes[0].photoPath, model->annotatedPath());
    EXPECT_EQ(balance(), 1200);

    // A text answer that already has cuts shows them and stores both notes.
    notes.clear();
    // Stays in place for the sheet opened next, whose answer then does not come from the advisor.
    // The notes were emptied before, so the count starts at none.
    domain::PruningAdviceResult withCuts;
    withCuts.advice = u"Take out the crossing branch."_qs;
    withCuts.cuts = {{0.4, 0.3, 45, u"Crossing branch"_qs, u"Rubs"_qs}};
    cannedAnswer = withCuts;
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ask(u"Where?"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return model->cutsNoteSaved(); }, 30000));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(shown(u"pruneAiPhoto"_qs));
    ASSERT_EQ(notes.size(), 2);
    // The order matters: first the advice with the plain photo, then the cuts with the annotated
    // one.
    EXPECT_EQ(notes[0].photoPath, photo);
    EXPECT_EQ(notes[1].photoPath, model->annotatedPath());
    EXPECT_TRUE(notes[1].note.note->endsWith(u"1. Crossing branch \u2014 Rubs\n"_qs));
    // 1200 - 200 = 1000: the cuts that came with the text answer are drawn without paying the
    // picture price.
    EXPECT_EQ(balance(), 1000);
}

TEST_F(PruningAiSheetTest, TheOpenerFindsThePlantAndTheLastMatchWins)
{
    signInWith(u"pruneai-open"_qs, 1000);
    // The same garden plant under a second garden: the later one is taken.
    domain::Garden::Fields second = orchard().fields();
    // Only the garden's id changes. The plant in it still says garden 71, so the "72" expected in
    // the note must come from the garden the plant was found in.
    second.id = 72;
    second.name = u"Meadow"_qs;
    gardens.append(domain::Garden(second));
    install();
    ui = std::make_unique<UiHarness>();
    // This page only provides a window and an item to open the sheet from; the sheet itself has to
    // come from the opener, not from openSheet().
    ASSERT_TRUE(ui->loadPage(u"Hortana.Pruning"_qs, u"CutsPainter"_qs, {}, {600, 1000}));
    // A small QML object through which the test can call the opener as a page would. Its function
    // takes and returns plain QML values, which is why the call below passes QVariants.
    QQmlComponent opener(&ui->engine());
    opener.setData("import QtQuick\nimport Hortana.Pruning\nQtObject {\n"
                   "  function open(context, id, photo) { return PruningAi.showPruningAiSheet(context, id, null, photo) }\n"
                   "}\n",
                   QUrl());
    std::unique_ptr<QObject> calls(opener.create());
    ASSERT_NE(calls, nullptr) << opener.errorString().toStdString();
    QVariant opened;
    ASSERT_TRUE(QMetaObject::invokeMethod(calls.get(), "open", Q_RETURN_ARG(QVariant, opened),
                                          Q_ARG(QVariant, QVariant::fromValue(ui->window()->contentItem())),
                                          Q_ARG(QVariant, applePlantId), Q_ARG(QVariant, photo)));
    sheet = ui->waitForPopup(u"pruningAiSheet"_qs);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(ui->settlePopups());
    model = sheet->findChild<PruningAiSheetModel *>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->hasContext());
    EXPECT_NEAR(sheet->property("height").toDouble(), 0.7 * 1000, 1) << "it opens at 0.7 of the height";
    // Dragged up by its handle it grows to 0.92 and no further.
    QQuickItem *handle = item(u"pruneAiHandle"_qs);
    ASSERT_NE(handle, nullptr);
    // In scene coordinates, as the mouse events are sent to the window and not to the handle.
    const QPoint grip = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
    QTest::mousePress(ui->window(), Qt::LeftButton, {}, grip);
    // Twelve moves of 40 px go up 480 px in all. From 700 that would make 1180, well past the
    // limit of 920, so the height afterwards shows that the limit holds.
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(ui->window(), grip - QPoint(0, 40 * step));
    QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, grip - QPoint(0, 480));
    EXPECT_NEAR(sheet->property("height").toDouble(), 0.92 * 1000, 1);
    ASSERT_TRUE(ask(u"Where?"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return notes.size() == 1; }, 30000));
    EXPECT_EQ(notes[0].note.gardenId, u"72"_qs);
    // Lets the request finish before the fixture takes the sheet and the sources away.
    ASSERT_TRUE(idle());
}

// ---- what needs no cloud ----

TEST(PruningAiSheetRulesTest, TheTaskDayIsTheFirstOfTheBestMonthStillAhead)
{
    struct Case
    {
        const char *what;
        std::optional<int> month;
        QDateTime now;
        QDateTime expected;
    };
    // Two times in the same month, one after its first day and one on it. On 1 March at 9:00
    // midnight has already passed, yet the day still counts as ahead, so days are compared and not
    // times.
    const QDateTime mid(QDate(2026, 3, 15), QTime(10, 30));
    const QDateTime first(QDate(2026, 3, 1), QTime(9, 0));
    // A usable month gives midnight on its first day. A missing month or one outside 1 to 12 gives
    // back `now` unchanged, with its time of day.
    const QList<Case> cases{
        {"March on 15 March: next year", 3, mid, QDateTime(QDate(2027, 3, 1), QTime(0, 0))},
        {"March on 1 March: this year", 3, first, QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
        {"July in March: this year", 7, mid, QDateTime(QDate(2026, 7, 1), QTime(0, 0))},
        {"February in March: next year", 2, mid, QDateTime(QDate(2027, 2, 1), QTime(0, 0))},
        {"no month: now", std::nullopt, mid, mid},
        {"month 13: now", 13, mid, mid},
        {"month 0: now", 0, mid, mid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PruningAiSheetModel::defaultTaskDate(c.month, c.now), c.expected);
    }
}

TEST(PruningAiSheetRulesTest, AdviceMarkdownLoadsNoPictures)
{
    struct Case
    {
        QString markdown;
        QString expected;
    };
    // Pictures in inline, reference and HTML form are replaced by their description, or by nothing
    // if they have none. Ordinary links stay, and so does the line that defines a reference,
    // because it loads nothing by itself.
    const QList<Case> cases{
        {u"Look ![the crown](http://example.com/a.png) here"_qs, u"Look the crown here"_qs},
        {u"![](file:///etc/passwd)"_qs, u""_qs},
        {u"Ref ![tree][1]\n\n[1]: http://example.com/t.png"_qs, u"Ref tree\n\n[1]: http://example.com/t.png"_qs},
        {u"<img src=\"http://example.com/x.png\" alt=\"bud\"> and <IMG SRC=x>"_qs, u"bud and "_qs},
        {u"A [link](https://example.com) stays"_qs, u"A [link](https://example.com) stays"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PruningAiSheetModel::withoutPictures(c.markdown), c.expected) << c.markdown.toStdString();
}

TEST(PruningAiSheetRulesTest, CutsBecomeANumberedList)
{
    // Without cuts there is no heading either, so the text can be appended to a note in any case.
    EXPECT_EQ(PruningAiSheetModel::cutsMarkdown({}, u"Cuts"_qs), QString());
    const QList<domain::PruningCut> cuts{{0.1, 0.2, 30, u"Leader"_qs, u"Too tall"_qs},
                                         {0.5, 0.5, 0, u""_qs, u"Rubs"_qs},
                                         {0.5, 0.5, 0, u"Shoot"_qs, u""_qs}};
    EXPECT_EQ(PruningAiSheetModel::cutsMarkdown(cuts, u"Cuts"_qs),
              u"\n\n**Cuts**\n1. Leader \u2014 Too tall\n2.  \u2014 Rubs\n3. Shoot\n"_qs);
}

TEST(PruningAiSheetRulesTest, AnAspectComesOnlyFromAPicture)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before the image can be saved into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // 300 / 200 = 1.5. Bytes that are no picture, or none at all, give no value instead of 0 or 1.
    EXPECT_EQ(PruningAiSheetModel::decodeAspect(png), 1.5);
    EXPECT_EQ(PruningAiSheetModel::decodeAspect("no picture"), std::nullopt);
    EXPECT_EQ(PruningAiSheetModel::decodeAspect(QByteArray()), std::nullopt);
}

// ---- the cut painter, by its pixels ----

class CutsPainterTest : public ::testing::Test
{
protected:
    // The painter alone on a window of `size`, drawing `cuts`; the window's picture.
    QImage paint(const QVariantList &cuts, QSize size)
    {
        // Each call has a harness of its own, which stays in the fixture so that a screenshot can
        // follow. A page that does not load gives a null image.
        ui = std::make_unique<UiHarness>();
        if (!ui->loadPage(u"Hortana.Pruning"_qs, u"CutsPainter"_qs, {{u"cuts"_qs, cuts}}, size))
            return {};
        // The window is grabbed only after two frames, so the cuts are already on it.
        UiHarness::waitForFrames(ui->window(), 2);
        return ui->window()->grabWindow();
    }
    static QVariantMap cut(double x, double y, double angle)
    {
        return {{u"x"_qs, x}, {u"y"_qs, y}, {u"angle"_qs, angle}};
    }
    // The picture's colour `distance` px from `from` in the direction of `degrees`.
    static QColor along(const QImage &image, QPointF from, double degrees, double distance)
    {
        const double t = qDegreesToRadians(degrees);
        // In a picture y grows downwards, so growing degrees turn clockwise: 0 points right and 90
        // points down.
        const QPointF at = from + QPointF(std::cos(t), std::sin(t)) * distance;
        return image.pixelColor(qRound(at.x()), qRound(at.y()));
    }
    std::unique_ptr<UiHarness> ui;
};

TEST_F(CutsPainterTest, CutsAreDrawnAtTheirPlaceAngleAndLength)
{
    // A cut beyond the right edge is drawn on it.
    const QImage edge = paint({cut(1.4, 0.5, 90)}, {400, 300});
    ASSERT_FALSE(edge.isNull());
    // x = 1.4 is held at 1.0, the right edge at 400, and 398 lies just inside it. The line stands
    // upright and is 0.16 x 300 = 48 long, so 20 px above the middle is still within its half of
    // 24.
    EXPECT_TRUE(isCutRed(edge.pixelColor(398, 150 - 20)));
    ui->screenshot(u"pruning/cuts_painter_edge"_qs);

    // -30 degrees is drawn as 150: the badge lies at 240 degrees from the line's middle.
    const QPointF centre(200, 200);
    // A line at -30 degrees and one at 150 look the same, but the badge sits 90 degrees further
    // on: at 240 for 150, and at 60 if the angle were left as it is. At this size the line is 64
    // long, so 25 px from the middle is on it.
    const QImage turned = paint({cut(0.5, 0.5, -30)}, {400, 400});
    EXPECT_TRUE(isCutRed(along(turned, centre, 150, 25)));
    const double t = qDegreesToRadians(240.0);
    const QPointF badge = centre + QPointF(std::cos(t), std::sin(t)) * CutsPainter::badgeDistance;
    // Beside its white number, the badge is red; a white rim closes it.
    EXPECT_TRUE(isCutRed(along(turned, badge, 150, 6))) << "badge beside the middle";
    EXPECT_TRUE(isCutRed(along(turned, badge, 330, 6)));
    // Measured outwards from the badge's centre, away from the line, so the line's own rim can't
    // be taken for the badge's.
    EXPECT_TRUE(isWhite(along(turned, badge, 240, 11.5))) << "the badge's rim";
    EXPECT_FALSE(isCutRed(along(turned, centre, 60, CutsPainter::badgeDistance))) << "no badge on the other side";
    ui->screenshot(u"pruning/cuts_painter_turned"_qs);

    // The line's length is 0.16 of the shorter side, held between 30 and 80.
    struct Case
    {
        QSize size;
        double length;
    };
    // The three sizes hit the lower bound, the free range and the upper bound: 0.16 x 120 = 19.2
    // becomes 30, 0.16 x 300 = 48 stays, and 0.16 x 700 = 112 becomes 80. The third is wider than
    // high, so the shorter side is the height.
    for (const Case &c : {Case{{120, 150}, 30}, Case{{300, 400}, 48}, Case{{800, 700}, 80}}) {
        SCOPED_TRACE(c.size.width());
        EXPECT_DOUBLE_EQ(CutsPainter::lineLength(c.size), c.length);
        const QImage image = paint({cut(0.5, 0.5, 0)}, c.size);
        const QPointF middle(c.size.width() / 2.0, c.size.height() / 2.0);
        // Red up to the line's end, nothing red a little beyond its rounded cap.
        EXPECT_TRUE(isCutRed(along(image, middle, 0, c.length / 2 - 2)));
        // For the shortest line, half of 30 is 15: red is expected at 13 px on both sides and no
        // longer at 21.
        EXPECT_TRUE(isCutRed(along(image, middle, 180, c.length / 2 - 2)));
        EXPECT_FALSE(isCutRed(along(image, middle, 0, c.length / 2 + 6)));
        EXPECT_FALSE(isCutRed(along(image, middle, 180, c.length / 2 + 6)));
    }
}
