// The voice note sheet's stages.
#include "presentation/notes/note_voice_sheet_model.h"

#include "app/i18n/localization.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/snack_bars.h"
#include "presentation/search/ai_search_dialog_model.h"
#include "presentation/search/paid_recording_app_parts.h"
#include "services/ai/ai_edge_clients.h"
#include "services/mossbits/mossbit_config_service.h"
#include "services/mossbits/mossbit_payment_helper.h"

#include <QDir>
#include <QFile>

namespace hortana::presentation {

namespace {

using Stage = NoteVoiceSheetModel::Stage;

// Takes one voice note from recording to Markdown, with the stage going from idle to recording to
// processing and back. startRecording checks the balance and opens the recorder in one coroutine;
// stopAndSend hands the finished recording to a second one, which pays, converts and emits
// finished. Both coroutines hold the model by QPointer and look at m_closed, because the sheet can
// close or be destroyed during an await. The sources are the installed ones if set, otherwise the
// app's services.
std::optional<NoteVoiceSheetModel::Sources> &installedVoiceSources()
{
    static std::optional<NoteVoiceSheetModel::Sources> sources;
    return sources;
}

NoteVoiceSheetModel::Sources appVoiceSources()
{
    PaidRecordingAppParts parts = paidRecordingAppParts(services::MossbitConfigService::noteVoiceCostKey, 10);
    NoteVoiceSheetModel::Sources s;
    s.cloud = appService<infrastructure::CloudService>();
    s.price = std::move(parts.price);
    s.balance = std::move(parts.balance);
    s.refreshUser = std::move(parts.refreshUser);
    s.recorder = std::move(parts.recorder);
    s.scheduler = std::move(parts.scheduler);
    s.runtimeDir = std::move(parts.runtimeDir);
    s.show = appSnackBar();
    s.texts = appTexts();
    s.localeName = appLocaleName();
    s.keepAlive = std::move(parts.keepAlive);
    return s;
}

} // namespace

NoteVoiceSheetModel::NoteVoiceSheetModel(QObject *parent) : QObject(parent)
{
    // Copied once, so a later install reaches only the models built after it.
    m_sources = installedVoiceSources() ? *installedVoiceSources() : appVoiceSources();
    // Fixed for the model's life, so that the price shown, the balance check and the charge agree.
    m_price = m_sources.price ? m_sources.price() : 0;
    std::shared_ptr<AudioRecorder> recorder;
    if (m_sources.recorder)
        recorder = std::shared_ptr<AudioRecorder>(m_sources.recorder());
    m_timing = new TimedRecording(recordingSeconds, barCount, m_sources.scheduler, std::move(recorder),
                                  m_sources.runtimeDir, this);
    connect(m_timing, &TimedRecording::countdownChanged, this, &NoteVoiceSheetModel::countdownChanged);
    connect(m_timing, &TimedRecording::levelsChanged, this, &NoteVoiceSheetModel::levelsChanged);
    // When the time runs out, the recording is sent as if the user had stopped it; outside the
    // recording stage stopAndSend ignores the signal.
    connect(m_timing, &TimedRecording::expired, this, &NoteVoiceSheetModel::stopAndSend);
}

NoteVoiceSheetModel::~NoteVoiceSheetModel()
{
    // m_timing is a child object and is destroyed only after this body, so it can still be dropped
    // here.
    close();
}

void NoteVoiceSheetModel::install(std::optional<Sources> sources)
{
    installedVoiceSources() = std::move(sources);
}

QString NoteVoiceSheetModel::stage() const
{
    switch (m_stage) {
    case Stage::idle: return u"idle"_qs;
    case Stage::recording: return u"recording"_qs;
    case Stage::processing: return u"processing"_qs;
    }
    return u"idle"_qs;
}

void NoteVoiceSheetModel::setStage(Stage stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    emit stageChanged();
}

void NoteVoiceSheetModel::notice(const QString &key, app::SnackBar::Tone tone) const
{
    if (m_closed || !m_sources.show)
        return;
    app::SnackBar bar;
    // Without a text lookup the key itself is shown.
    bar.text = m_sources.texts ? m_sources.texts(key, {}) : key;
    bar.tone = tone;
    bar.floating = true;
    m_sources.show(std::move(bar));
}

void NoteVoiceSheetModel::fail(const QString &key)
{
    if (m_closed)
        return;
    // Idle comes before the message, so the user can record again while it is still on screen.
    setStage(Stage::idle);
    notice(key);
}

// ---- recording ----

QCoro::Task<> runNoteVoiceStart(QPointer<NoteVoiceSheetModel> self)
{
    // Turns false once the model is destroyed or closed; open gets it too, to ask while it works.
    const auto shown = [self] { return self && !self->m_closed; };
    const TimedRecording::Opening opening = co_await TimedRecording::open(
        self->m_timing, QString::fromLatin1(NoteVoiceSheetModel::fileName), shown,
        u"Failed to start note recording"_qs);
    if (opening == TimedRecording::Opening::opened)
        self->setStage(Stage::recording);
    else if (shown())
        self->notice(TimedRecording::messageOf(opening));
}

void NoteVoiceSheetModel::startRecording()
{
    // The stage stays idle while the recorder opens, so isOpening is what keeps a second tap from
    // starting another recording.
    if (m_closed || m_stage != Stage::idle || m_timing->isOpening())
        return;
    const qint64 balance = m_sources.balance ? m_sources.balance() : 0;
    // A balance equal to the price is enough: at a price of 10, a balance of 10 records and 9 only
    // emits the signal.
    if (balance < m_price) {
        emit notEnoughMossbits();
        return;
    }
    (void)runNoteVoiceStart(QPointer<NoteVoiceSheetModel>(this));
}

void NoteVoiceSheetModel::cancelRecording()
{
    if (m_stage != Stage::recording)
        return;
    m_timing->drop();
    if (!m_closed)
        setStage(Stage::idle);
}

void NoteVoiceSheetModel::close()
{
    // The destructor calls close again after the sheet has, so only the first call does the work.
    // The flag is set before the drop, so whatever the drop sets off already finds the sheet
    // closed.
    if (std::exchange(m_closed, true))
        return;
    m_timing->drop();
}

// ---- sending ----

QCoro::Task<> runNoteVoiceSend(QPointer<NoteVoiceSheetModel> self,
                               QCoro::Task<TimedRecording::Collected> recording)
{
    // What the steps after the charge need is their own: a refund is owed even when the
    // sheet has gone, and it gives back what was charged, whatever the price is by then.
    const NoteVoiceSheetModel::Sources sources = self->m_sources;
    const qint64 charged = self->m_price;
    const QString lang = services::currentLanguageCode(sources.localeName ? sources.localeName() : u"en"_qs);
    const auto shown = [&self] { return self && !self->m_closed; };

    const TimedRecording::Collected collected = co_await std::move(recording);
    // Nothing has been charged up to here, so a sheet closed by now can simply end the work.
    if (!shown())
        co_return;
    if (const QString failure = collected.failureKey(); !failure.isEmpty()) {
        self->fail(failure);
        co_return;
    }
    if (!sources.cloud) {
        self->setStage(Stage::idle);
        co_return;
    }

    // Named, not temporaries of the awaited call: g++ 12 destroys such temporaries twice.
    services::MossbitPaymentHelper::ShortageNotice shortage = [self] {
        if (self)
            self->notice(u"tNOT_ENOUGH_MOSSBITS"_qs, app::SnackBar::Tone::warning);
    };
    std::optional<QString> failure;
    // The result tells payFor whether a text was delivered: true only after finished was emitted.
    // It captures this coroutine's locals by reference, which works because the coroutine awaits
    // payFor and keeps them alive.
    services::MossbitPaymentHelper::PaidWork convert = [&]() -> QCoro::Task<bool> {
        try {
            services::NoteVoiceService voice(*sources.cloud);
            const services::NoteVoiceResult result = co_await voice.convert(collected.audio, lang);
            const QString markdown = result.markdown.trimmed();
            if (markdown.isEmpty()) {
                failure = u"tNO_SPEECH_DETECTED"_qs;
            } else if (shown()) {
                // Idle is set first, so handlers of finished meet a model that is no longer
                // processing.
                self->setStage(Stage::idle);
                emit self->finished(markdown);
                co_return true;
            }
        } catch (const std::exception &error) {
            // The exception stops here and becomes an undelivered attempt, with the details in the
            // log and a general message for the user.
            domain::logger.error(u"Note voice conversion failed"_qs, QString::fromUtf8(error.what()));
            failure = u"tVOICE_AI_ERROR"_qs;
        }
        // No text reached anyone (an empty answer, a failure, or the sheet closed meanwhile).
        co_return false;
    };
    const auto outcome = co_await services::MossbitPaymentHelper::payFor(*sources.cloud, charged, shortage,
                                                                         sources.refreshUser, convert);
    // The failure key is set only inside convert, so an attempt that was not paid needs its own
    // way back to idle.
    if (outcome == services::MossbitPaymentHelper::Outcome::notPaid && shown())
        self->setStage(Stage::idle);
    // Shown only after payFor has returned, not from within the paid work.
    if (failure && shown())
        self->fail(*failure);
}

void NoteVoiceSheetModel::stopAndSend()
{
    if (m_stage != Stage::recording || m_closed)
        return;
    // The stage changes before the recording is finished, so a tap and the timer's expiry coming
    // together send it only once.
    setStage(Stage::processing);
    (void)runNoteVoiceSend(QPointer<NoteVoiceSheetModel>(this), m_timing->finish(u"Failed to stop note recording"_qs));
}

} // namespace hortana::presentation
