// The add-plants page's state.
#include "presentation/add_plants/add_plants_page_model.h"

#include "domain/core/logger.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hortana::presentation {

// Without a recogniser in the backend m_speech stays null, which the dictation methods and the
// destructor check for. The helper must exist before initializeSpeech() starts, because that
// coroutine uses it at once; nobody awaits the coroutine, and its outcome reaches the page through
// the two callbacks. Text typed or dictated collects in m_text until check() parses it into the
// base class's preview.
AddPlantsPageModel::AddPlantsPageModel(QObject *parent)
    : PlantBatchPage(parent)
{
    if (m_backend.speech) {
        m_speech = std::make_unique<services::SpeechHelper>(*m_backend.speech);
        initializeSpeech(this);
    }
}

AddPlantsPageModel::~AddPlantsPageModel()
{
    // The page's end also ends its dictation, as the recogniser itself lives on.
    if (m_speech)
        m_speech->stopListening();
}

QCoro::Task<> initializeSpeech(QPointer<AddPlantsPageModel> self)
{
    // The recogniser outlives the page: its callbacks reach only a page that still lives.
    QPointer<AddPlantsPageModel> page = self;
    auto onError = [page](const QString &message) {
        if (!page)
            return;
        domain::logger.error(u"Speech error: "_qs + message);
        page->say(page->translated(u"tSPEECH_RECOGNITION_ERROR"_qs), app::SnackBar::Tone::error);
        page->setListening(false);
    };
    // Only the status "listening" turns the flag on; whatever else the recogniser reports turns it
    // off.
    auto onStatus = [page](const QString &status) {
        if (page)
            page->setListening(status == u"listening"_qs);
    };
    (void)co_await self->m_speech->initialize(std::move(onError), std::move(onStatus));
}

void AddPlantsPageModel::setText(const QString &text)
{
    // Equal text emits nothing, so a field bound both ways to this property does not set off
    // another round of updates.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

QString AddPlantsPageModel::prompt() const
{
    return translated(u"ADDPLANTS_EXAMPLE_TEXT"_qs);
}

void AddPlantsPageModel::copy(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    say(translated(u"tCOPIED_TO_CLIPBOARD"_qs));
}

void AddPlantsPageModel::copyPrompt(bool withEntry)
{
    copy(withEntry ? prompt() + u' ' + m_text : prompt());
}

void AddPlantsPageModel::copyText()
{
    copy(m_text);
}

void AddPlantsPageModel::startDictation()
{
    // The null test comes first, as there may be no helper to ask.
    if (!m_speech || !m_speech->isAvailable()) {
        say(translated(u"tSPEECH_RECOGNITION_NOT_STARTED"_qs), app::SnackBar::Tone::error);
        return;
    }
    // Shown as listening right away; the status and error callbacks correct the flag later if the
    // recogniser stops or fails.
    setListening(true);
    QPointer<AddPlantsPageModel> self(this);
    const QString locale = m_backend.localeName ? m_backend.localeName() : u"en"_qs;
    // With "Apfel, " in the field, the phrase "Birne" makes it "Apfel, Birne, ": the separator at
    // the end makes the field ready for the next phrase. Empty results are dropped, since they
    // would add a bare comma.
    m_speech->startListening(locale, [self](const QString &words) {
        // Each phrase becomes one entry of the list.
        if (self && !words.isEmpty())
            self->setText(self->m_text + words + u", "_qs);
    });
}

void AddPlantsPageModel::stopDictation()
{
    if (m_speech)
        m_speech->stopListening();
    // Cleared without waiting for the recogniser; a later status that says the same changes
    // nothing, because setListening() ignores equal values.
    setListening(false);
}

void AddPlantsPageModel::setListening(bool listening)
{
    if (listening == m_listening)
        return;
    m_listening = listening;
    emit listeningChanged();
}

void AddPlantsPageModel::check()
{
    if (!m_parser) {
        say(translated(u"tPLANTS_STILL_LOADING"_qs));
        return;
    }
    // What the parser reports through the callback is shown as an error but does not by itself end
    // the check: only an empty list does, and entries that were read still reach the preview.
    QList<domain::GardenPlant> entries =
        m_parser->parse(m_text, gardenId(), [this](const QString &message) { say(message, app::SnackBar::Tone::error); });
    if (entries.isEmpty()) {
        say(translated(u"tNO_VALID_PLANTS_FOUND"_qs), app::SnackBar::Tone::warning);
        return;
    }
    setPreview(std::move(entries));
}

void AddPlantsPageModel::catalogueLoaded(QList<domain::Plant> catalogue)
{
    // The parser takes the page's texts as well as the plants, so it can only be made here, when
    // both are at hand.
    m_parser.emplace(std::move(catalogue), m_backend.texts);
}

void AddPlantsPageModel::catalogueFailed(const QString &failure)
{
    domain::logger.warning(u"Fehler beim Laden der Pflanzen: "_qs + failure);
}

} // namespace hortana::presentation
