// The voice note sheet on the note editor against the local cloud, with a fake microphone
// and a fake clock: a minute's recording that sends itself, its levels, its text joining the
// note after an empty line for one charge; too few Mossbits record nothing; every paid
// attempt that delivers no text (an empty answer, a failing or unfinished call, a sheet
// closed meanwhile) gives back exactly what it took; closing while recording charges nothing.
#include "ui_cloud/notes/note_edit_fixture.h"

#include "presentation/notes/note_voice_sheet_model.h"
#include "support/fake_audio_recorder.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace application = hortana::application;
using hortana::presentation::NoteVoiceSheetModel;
using hortana::test::FakeAudioRecorder;
using hortana::test::spokenRecording;
using hortana::test::UiHarness;
using Stage = NoteVoiceSheetModel::Stage;

namespace {

// Runs the dictation sheet with its recorder, clock and price replaced, while charges, refunds and
// balances are read straight from the cloud's database. The sources installed in SetUp are lambdas
// over this fixture's fields, so a test can change the price or have the sheet closed in the
// middle of an attempt. Usual order: setBalance, openSheet, record, then stop, cancel or let the
// clock run out. The recorder and voice pointers belong to the sheet opened last and own nothing.
class NoteVoiceSheetTest : public hortana::test::notesui::NoteEditScene
{
protected:
    void SetUp() override
    {
        // First, because the cloud and the scheduler handed to the sources below come from the
        // base fixture.
        NoteEditScene::SetUp();
        NoteVoiceSheetModel::Sources s;
        // The empty deleter leaves ownership with m_cloud: the model gets the shared pointer it
        // asks for, and dropping it destroys nothing.
        s.cloud = std::shared_ptr<hortana::infrastructure::CloudService>(m_cloud.get(), [](auto *) {});
        s.price = [this] { return voicePrice; };
        s.balance = [this]() -> qint64 { return balance(); };
        // Serves as the hook for the moment after a charge: with closeOnCharge set, the sheet is
        // closed here while its text is still on the way.
        s.refreshUser = [this] {
            ++refreshes;
            if (closeOnCharge && sheetModel())
                QMetaObject::invokeMethod(sheetModel(), "close");
        };
        // The sheet owns the recorder; the fixture keeps a bare pointer to steer it. A new sheet
        // replaces that pointer.
        s.recorder = [this] {
            auto made = std::make_unique<FakeAudioRecorder>();
            recorder = made.get();
            return made;
        };
        s.scheduler = scheduler;
        s.runtimeDir = runtime.path();
        s.show = [this](hortana::app::SnackBar bar) { messages.append(bar.text); };
        s.texts = [this](const QString &key, const QVariantMap &args) {
            return ui ? ui->localization().translations().text(key, args) : key;
        };
        s.localeName = [] { return u"de"_qs; };
        NoteVoiceSheetModel::install(s);
    }
    void TearDown() override
    {
        // The window goes first, since its models may still call the lambdas, which point into
        // this fixture. Then the sources are withdrawn, and the base is taken down last.
        ui.reset();
        NoteVoiceSheetModel::install(std::nullopt);
        NoteEditScene::TearDown();
    }

    void setBalance(int value) { sql(u"UPDATE users SET mossbits = %1 WHERE id = '%2'"_qs.arg(value).arg(userId())); }
    [[nodiscard]] qint64 balance() const
    {
        return sqlValue(u"SELECT mossbits FROM users WHERE id = '%1'"_qs.arg(userId())).toLongLong();
    }
    // Counts the user's payments of exactly this amount. Without the flag, refunded ones are
    // included, so a charge that came back still counts in payments(10).
    [[nodiscard]] int payments(qint64 amount, bool refunded = false) const
    {
        return sqlValue(u"SELECT count(*) FROM mossbit_payments WHERE user_id = '%1' AND amount = %2 %3"_qs.arg(
                            userId(), QString::number(amount),
                            refunded ? u"AND refunded_at IS NOT NULL"_qs : QString()))
            .toInt();
    }
    [[nodiscard]] NoteVoiceSheetModel *sheetModel() const
    {
        // Null while no window or no sheet model exists, so callers check it before use.
        return ui ? ui->window()->findChild<NoteVoiceSheetModel *>() : nullptr;
    }
    // The editor for a new note of garden 12, then its dictation bar.
    void openSheet(QSize size = {1280, 800})
    {
        ASSERT_NO_FATAL_FAILURE(open({{u"initialGardenId"_qs, u"12"_qs}}, size));
        ASSERT_TRUE(ui->click(u"noteVoiceDictate"_qs));
        ASSERT_NE(ui->waitForPopup(u"noteVoiceSheet"_qs), nullptr);
        ASSERT_TRUE(ui->settlePopups());
        // Fetched anew at each opening, because a pointer from an earlier sheet may no longer be
        // valid.
        voice = sheetModel();
        ASSERT_NE(voice, nullptr);
    }
    void record(const QByteArray &words)
    {
        ASSERT_TRUE(ui->click(anyItem(u"noteVoiceStart"_qs)));
        ASSERT_TRUE(UiHarness::waitFor([this] { return voice->stageValue() == Stage::recording; }));
        // Put in place once the recording runs and before anything stops it, as these bytes are
        // what the stop is to deliver.
        recorder->recording = words;
    }
    [[nodiscard]] bool sheetOpen() const { return ui->openPopup(u"noteVoiceSheet"_qs) != nullptr; }
    [[nodiscard]] QString text(const QString &name) const
    {
        QQuickItem *found = anyItem(name);
        // A missing item reads as an empty text, so a wrong name fails a comparison instead of
        // crashing.
        return found ? found->property("text").toString() : QString();
    }
    [[nodiscard]] QList<double> bars() const
    {
        QList<double> out;
        for (const QVariant &v : voice->bars())
            out.append(v.toDouble());
        return out;
    }

    QTemporaryDir runtime;
    qint64 voicePrice = 10;
    int refreshes = 0;
    bool closeOnCharge = false;
    FakeAudioRecorder *recorder = nullptr;
    NoteVoiceSheetModel *voice = nullptr;
};

} // namespace

TEST_F(NoteVoiceSheetTest, AMinutesRecordingSendsItselfAndItsTextFollowsTheNoteAfterAnEmptyLine)
{
    signIn(u"voice-note"_qs);
    setBalance(100);
    // The note has text already: the dictation follows it after an empty line.
    ASSERT_NO_FATAL_FAILURE(open({{u"initialGardenId"_qs, u"12"_qs}}));
    // The two blanks at the end must go before the dictation is joined on, which leaves "Erste
    // Zeile", one empty line and the new text.
    ASSERT_TRUE(ui->type(ui->item(u"noteContentField"_qs), u"Erste Zeile  "_qs));
    ASSERT_TRUE(ui->click(u"noteVoiceDictate"_qs));
    ASSERT_NE(ui->waitForPopup(u"noteVoiceSheet"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    voice = sheetModel();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(text(u"noteVoicePrice"_qs), u"10 ₥"_qs);
    ui->screenshot(u"notes/note_voice_sheet"_qs);

    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"Beete mulchen. Aufgabe: Kompost umsetzen"_qs)));
    EXPECT_EQ(text(u"noteVoiceCountdown"_qs), u"0:60"_qs);
    const QFileInfo file(recorder->path);
    EXPECT_EQ(file.fileName(), u"note_voice.m4a"_qs);
    EXPECT_TRUE(file.path().startsWith(runtime.path()));
    // Masks out the owner's bits and requires the group's and others' to be zero; what the owner
    // may do is not checked.
    EXPECT_EQ(QFileInfo(file.path()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << "the recording's folder is the owner's alone";

    // Levels: 0 dB full, -25 dB half, -60 dB and silence flat; the newest on the right.
    for (double db : {0.0, -25.0, -60.0, -std::numeric_limits<double>::infinity()})
        recorder->sendLevel(db);
    // A level is (dB + 50) / 50 kept within 0 and 1: -25 gives 0.5, and -60 would give -0.2 and
    // becomes 0. The four readings fill places 36 to 39 of 40.
    QList<double> shown = bars();
    ASSERT_EQ(shown.size(), 40);
    EXPECT_EQ(shown.mid(36), (QList<double>{1.0, 0.5, 0.0, 0.0}));
    EXPECT_EQ(shown.at(35), 0.0) << "a short history leaves the left bars flat";
    QList<QQuickItem *> drawn;
    for (QQuickItem *bar : ui->items(u"voiceLevelBar"_qs))
        if (bar->isVisible())
            drawn.append(bar);
    ASSERT_EQ(drawn.size(), 40);
    // The heights fit 4 plus 46 times the level: 50 at full, 27 at half and 4 when flat. The
    // taller bars are awaited because they need not reach their height at once.
    ASSERT_TRUE(UiHarness::waitFor([&] { return std::abs(drawn.at(36)->height() - 50.0) < 0.01; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return std::abs(drawn.at(37)->height() - 27.0) < 0.01; }));
    EXPECT_DOUBLE_EQ(drawn.at(38)->height(), 4.0);
    EXPECT_DOUBLE_EQ(drawn.at(39)->opacity(), 0.4);
    // Reading i is worth i / 50, from -50 dB up to -6 dB. Of the 45 the first five drop out, so
    // the bars run from 5 / 50 to 44 / 50.
    for (int i = 0; i < 45; ++i)
        recorder->sendLevel(-50.0 + i);
    shown = bars();
    EXPECT_DOUBLE_EQ(shown.front(), 5.0 / 50.0) << "after 45 readings the bars show the last 40";
    EXPECT_DOUBLE_EQ(shown.back(), 44.0 / 50.0);
    ui->screenshot(u"notes/note_voice_recording"_qs);

    // 59 of 60 seconds, so the countdown shows one second left and the recording must still run.
    scheduler->advance(59'000);
    EXPECT_EQ(text(u"noteVoiceCountdown"_qs), u"0:01"_qs);
    EXPECT_EQ(voice->stageValue(), Stage::recording);
    EXPECT_EQ(payments(10), 0) << "nothing is charged while recording";
    scheduler->advance(1000);
    EXPECT_EQ(recorder->stops, 1) << "the 60th tick sends by itself";
    // The fake clock drives the countdown alone; the answer from the cloud takes real time and is
    // waited for.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !sheetOpen(); }, 30000));
    // The words after "Aufgabe:" become an open checklist entry, set off from the sentence before
    // by an empty line.
    EXPECT_EQ(model->content(), u"Erste Zeile\n\nBeete mulchen.\n\n- [ ] Kompost umsetzen"_qs);
    EXPECT_EQ(messages.last(), tr("tNOTE_VOICE_INSERTED"));
    EXPECT_EQ(balance(), 90) << "charged once";
    EXPECT_EQ(payments(10), 1);
    EXPECT_EQ(payments(10, true), 0);
    EXPECT_FALSE(QFileInfo::exists(recorder->path)) << "the recording is not kept";
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(NoteVoiceSheetTest, AnAttemptThatDeliversNoTextGivesBackWhatItTook)
{
    signIn(u"voice-refund"_qs);
    setBalance(100);
    struct Case
    {
        const char *what;
        QString words;
        const char *message;
        // The price list's value once the charge is made.
        qint64 priceLater = 10;
        bool closeMeanwhile = false;
    };
    // Fields left out keep their defaults, a later price of 10 and no closing. A null message
    // marks the case whose sheet is gone by the time the text arrives.
    const QList<Case> cases{
        {"no words", u""_qs, "tNO_SPEECH_DETECTED"},
        {"a failing service", u"Bitte #500"_qs, "tVOICE_AI_ERROR"},
        {"an unfinished answer", u"Bitte #202"_qs, "tVOICE_AI_ERROR"},
        {"the price changed meanwhile", u"Bitte #500"_qs, "tVOICE_AI_ERROR", 25},
        {"the sheet closed while the text was written", u"Beete mulchen"_qs, nullptr, 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set back for each case, because the one with the changed price leaves 25 behind.
        voicePrice = 10;
        closeOnCharge = c.closeMeanwhile;
        messages.clear();
        // All cases share one account and its refunds add up, so each case expects one more than
        // it found.
        const int refundedBefore = payments(10, true);
        ASSERT_NO_FATAL_FAILURE(openSheet({420, 800}));
        // Changed after the sheet has opened and before recording starts: with 25 here, the amount
        // taken and given back must still be 10.
        voicePrice = c.priceLater;
        ASSERT_NO_FATAL_FAILURE(record(spokenRecording(c.words)));
        ASSERT_TRUE(ui->click(anyItem(u"noteVoiceStopAndSend"_qs)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return payments(10, true) == refundedBefore + 1; }, 30000))
            << "the charge comes back";
        // Back at 100, the next case starts with the same balance as the first.
        ASSERT_TRUE(UiHarness::waitFor([&] { return balance() == 100; }, 30000));
        EXPECT_EQ(payments(25), 0) << "the refund is what was charged";
        EXPECT_EQ(model->content(), QString()) << "no text reached the note";
        // With the sheet closed there is no message to expect, and voice must not be read, as its
        // model may be gone.
        if (c.message) {
            ASSERT_TRUE(UiHarness::waitFor([&] { return !messages.isEmpty(); }));
            EXPECT_EQ(messages.last(), tr(c.message));
            EXPECT_EQ(voice->stageValue(), Stage::idle);
            EXPECT_TRUE(sheetOpen()) << "the sheet stays for another try";
            if (QString::fromLatin1(c.what) == u"a failing service"_qs)
                ui->screenshot(u"notes/note_voice_failed_narrow"_qs);
        }
    }
}

TEST_F(NoteVoiceSheetTest, TooFewMossbitsRecordNothingAndClosingWhileRecordingChargesNothing)
{
    signIn(u"voice-short"_qs);
    // One below the price of 10, the closest balance that must be refused.
    setBalance(9);
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_TRUE(ui->click(anyItem(u"noteVoiceStart"_qs)));
    ASSERT_NE(ui->waitForPopup(u"noteVoiceNotEnoughDialog"_qs), nullptr);
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(text(u"noteVoiceNotEnoughBody"_qs), tr("tVOICE_NOT_ENOUGH_BODY"));
    EXPECT_EQ(recorder->starts, 0) << "nothing is recorded";
    ASSERT_TRUE(ui->click(anyItem(u"noteVoiceNotEnoughCancel"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"noteVoiceNotEnoughDialog"_qs) == nullptr; }));
    EXPECT_EQ(voice->stageValue(), Stage::idle);

    // A balance equal to the price may record; cancel, then closing while recording.
    setBalance(10);
    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"Beete"_qs)));
    // Leaves a level of 0.8 behind. If cancelling or starting again did not clear the history, the
    // last bar would still show it below.
    recorder->sendLevel(-10);
    ASSERT_TRUE(ui->click(anyItem(u"noteVoiceCancel"_qs)));
    EXPECT_EQ(voice->stageValue(), Stage::idle);
    ASSERT_NO_FATAL_FAILURE(record(spokenRecording(u"Beete"_qs)));
    EXPECT_EQ(text(u"noteVoiceCountdown"_qs), u"0:60"_qs) << "a new recording starts from the full time";
    EXPECT_EQ(bars().back(), 0.0) << "with no levels";
    scheduler->advance(3000);
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([this] { return !sheetOpen(); }));
    EXPECT_TRUE(UiHarness::waitFor([this] { return !recorder->running; })) << "the recording ends";
    EXPECT_EQ(payments(10), 0);
    EXPECT_EQ(balance(), 10);
    EXPECT_EQ(model->content(), QString());
    // 57 seconds were left when the sheet closed, so a full minute would set off any countdown
    // still running.
    scheduler->advance(60'000);
    EXPECT_EQ(payments(10), 0) << "the countdown does not send it later";
}
