// The AI pruning advice sheet's state.
#include "presentation/pruning/pruning_ai_sheet_model.h"

#include "application/pruning/pruning_coach_cubit.h"
#include "application/user/user_cubit.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/plant_cards/safe_links.h"
#include "services/add_plants/speech_helper.h"
#include "services/ai/ai_edge_clients.h"
#include "services/mossbits/mossbit_config_service.h"
#include "services/mossbits/mossbit_payment_helper.h"
#include "services/sharing/garden_share_helper.h"
#include "services/statistics/season_slots.h"
#include "services/text/emoji_assets.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUuid>

namespace hortana::presentation {

namespace {

using Json = nlohmann::ordered_json;

// One slot for the whole process, built at first use. Each model copies its content in the
// constructor, so install() affects only models created later.
std::optional<PruningAiSheetModel::Sources> &installedSources()
{
    static std::optional<PruningAiSheetModel::Sources> sources;
    return sources;
}

// Collects what the sheet needs from the running app. Prices and balance are wrapped in functions,
// so they are read when called and not when the sources are built.
PruningAiSheetModel::Sources appSources()
{
    PruningAiSheetModel::Sources s;
    s.cloud = appService<infrastructure::CloudService>();
    const auto prices = appService<services::MossbitConfigService>();
    const auto price = [prices](const char *key) {
        // The key is copied into the closure as a QString. Without a config service the price
        // comes from the built-in defaults, and a key found in neither costs 0.
        return [prices, name = QString::fromLatin1(key)]() -> qint64 {
            if (prices)
                return prices->price(name);
            for (const auto &[known, value] : services::MossbitConfigService::defaults())
                if (known == name)
                    return value;
            return 0;
        };
    };
    s.textPrice = price(services::MossbitConfigService::pruningAdviceTextCostKey);
    s.imagePrice = price(services::MossbitConfigService::pruningAdviceImageCostKey);
    const auto user = appService<application::UserCubit>();
    const std::weak_ptr<application::UserCubit> weak = user;
    // A missing cubit or user counts as a balance of 0, so request() then turns down any price
    // above 0.
    s.balance = [weak]() -> qint64 {
        const auto cubit = weak.lock();
        return cubit && cubit->state().user ? cubit->state().user->mossbits : 0;
    };
    s.refreshUser = [weak] {
        if (const auto cubit = weak.lock())
            (void)cubit->refresh();
    };
    s.gardens = appGardenBloc().state;
    s.sendNote = appNoteSender();
    s.userId = appSessionUserId();
    s.speech = appService<services::SpeechRecognizer>();
    if (!s.speech)
        s.speech = std::make_shared<services::UnavailableSpeechRecognizer>();
    s.show = appSnackBar();
    s.texts = appTexts();
    s.localeName = appLocaleName();
    s.navigate = [](QVariantMap destination) { NavigationDestinations::activate(destination); };
    s.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The closures above hold the cubit only weakly. This reference keeps it alive as long as a
    // copy of the sources exists, including the copy a running request makes for itself.
    s.keepAlive = user;
    return s;
}

// Without a lookup the key itself is returned, so callers can still use the result as text.
QString textOf(const domain::TextLookup &texts, const QString &key)
{
    return texts ? texts(key, {}) : key;
}

// What a stored note needs after the sheet may be gone.
struct NoteParts
{
    std::function<void(application::NoteEvent)> sendNote;
    std::function<QString()> userId;
    domain::TextLookup texts;
    std::optional<domain::Garden> garden;
    std::optional<domain::GardenPlant> gardenPlant;
    QString plantName;
};

// A private note of the plant, or none without a signed-in user.
std::optional<domain::Note> plantNote(const NoteParts &parts, const QString &titleKey, const QString &body)
{
    // The user is asked for when the note is built, not when the parts were collected: someone who
    // signed out during a request gets no note.
    const QString userId = parts.userId ? parts.userId() : QString();
    if (userId.isEmpty() || !parts.sendNote)
        return std::nullopt;
    domain::Note note;
    note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    note.userId = userId;
    note.title = textOf(parts.texts, titleKey).arg(parts.plantName);
    note.note = body;
    note.createdAt = QDateTime::currentDateTimeUtc();
    note.pinned = false;
    note.isPublic = false;
    // The ids are set only when the garden and the plant have one; otherwise the note goes out
    // without that link.
    if (parts.garden && parts.garden->id())
        note.gardenId = QString::number(*parts.garden->id());
    if (parts.gardenPlant && parts.gardenPlant->id())
        note.gardenPlantId = QString::number(*parts.gardenPlant->id());
    return note;
}

void sendPlantNote(const NoteParts &parts, domain::Note note, const QString &photoPath)
{
    // Copied first, because the note itself is moved into the event in the expression that also
    // needs its title.
    const std::optional<QString> subtitle = note.title;
    parts.sendNote(application::AddNoteRequested{std::move(note), photoPath, std::nullopt, subtitle, {}});
}

// The advice note: the advice with the photo that was sent. False without a user.
bool saveAdviceNote(const NoteParts &parts, const domain::PruningAdviceResult &result, const QString &photoPath)
{
    std::optional<domain::Note> note = plantNote(parts, u"tPRUNE_AI_NOTE_TITLE"_qs, result.advice);
    if (!note)
        return false;
    sendPlantNote(parts, std::move(*note), photoPath);
    return true;
}

// The x, y and angle keys are the ones CutsPainter expects in its cuts property; title and reason
// travel along for the text beside the picture.
QVariantList cutList(const QList<domain::PruningCut> &cuts)
{
    QVariantList list;
    for (const domain::PruningCut &cut : cuts)
        list.append(QVariantMap{{u"x"_qs, cut.x},
                                {u"y"_qs, cut.y},
                                {u"angle"_qs, cut.angle},
                                {u"title"_qs, cut.title},
                                {u"reason"_qs, cut.reason}});
    return list;
}

} // namespace

PruningAiSheetModel::PruningAiSheetModel(QObject *parent) : QObject(parent)
{
    // Must come first: the prices, the translated default question and the speech helper below are
    // all taken from m_sources.
    m_sources = installedSources() ? *installedSources() : appSources();
    // Each price is read once and kept, so the amount checked in request() and the amount charged
    // in runPruningAdvice() are the same even if the configuration changes while the sheet is
    // open.
    m_textPrice = m_sources.textPrice ? m_sources.textPrice() : 0;
    m_imagePrice = m_sources.imagePrice ? m_sources.imagePrice() : 0;
    m_question = translated(u"tPRUNE_AI_DEFAULT_QUESTION"_qs);
    if (m_sources.speech)
        m_speech = std::make_shared<services::SpeechHelper>(*m_sources.speech);
}

PruningAiSheetModel::~PruningAiSheetModel()
{
    // A sheet destroyed without an explicit close still stops its dictation; after an earlier
    // close() this does nothing.
    close();
}

void PruningAiSheetModel::install(std::optional<Sources> sources)
{
    installedSources() = std::move(sources);
}

QDateTime PruningAiSheetModel::now() const
{
    return m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
}

QString PruningAiSheetModel::translated(const QString &key) const
{
    return textOf(m_sources.texts, key);
}

void PruningAiSheetModel::notice(const QString &key, const QString &argument) const
{
    if (m_closed || !m_sources.show)
        return;
    app::SnackBar bar;
    // A null argument means that the text has no placeholder. An empty but non-null argument still
    // fills the placeholder with nothing.
    bar.text = argument.isNull() ? translated(key) : translated(key).arg(argument);
    bar.floating = true;
    m_sources.show(std::move(bar));
}

// ---- inputs ----

void PruningAiSheetModel::setGardenPlantId(qint64 id)
{
    if (id == m_gardenPlantId)
        return;
    m_gardenPlantId = id;
    findContext();
    emit contextChanged();
}

// Looks the plant up in the garden state of this moment. It runs only when the id changes, so a
// garden list that loads later is not picked up for the same id. Without a loaded list or a match
// both members stay empty.
void PruningAiSheetModel::findContext()
{
    m_gardenPlant.reset();
    m_garden.reset();
    if (!m_sources.gardens)
        return;
    // Kept in a local, because the loaded pointer below points into this state.
    const application::GardenState state = m_sources.gardens();
    const auto *loaded = std::get_if<application::GardenListLoaded>(&state);
    if (!loaded)
        return;
    // A later match replaces an earlier one.
    for (const domain::Garden &garden : loaded->gardens) {
        for (const domain::GardenPlant &plant : garden.gardenPlants()) {
            if (plant.id() == m_gardenPlantId) {
                // Copies, so the plant and its garden stay usable after the garden list has been
                // replaced.
                m_gardenPlant = plant;
                m_garden = garden;
            }
        }
    }
}

void PruningAiSheetModel::setPhotoPath(const QString &path)
{
    if (path == m_photoPath)
        return;
    m_photoPath = path;
    emit photoPathChanged();
}

QUrl PruningAiSheetModel::photoUrl() const
{
    return m_photoPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_photoPath);
}

QVariantMap PruningAiSheetModel::initialResult() const
{
    return {};
}

void PruningAiSheetModel::setInitialResult(const QVariantMap &result)
{
    // An empty map means that there is no saved advice; a result already held is left alone.
    if (result.isEmpty())
        return;
    try {
        // fromJson() takes the ordered JSON type, so the map is written out as text and parsed
        // again. A throw from either step is logged and the current result stays.
        const Json wire = Json::parse(QJsonDocument(QJsonObject::fromVariantMap(result)).toJson().toStdString());
        setInitial(domain::PruningAdviceResult::fromJson(wire), m_aspect);
    } catch (const std::exception &error) {
        domain::logger.warning(u"The saved pruning advice cannot be read: "_qs + QString::fromUtf8(error.what()));
    }
}

QVariant PruningAiSheetModel::initialAspect() const
{
    return m_aspect ? QVariant(*m_aspect) : QVariant();
}

// Works together with setInitialResult() in either order. An aspect that comes first waits in
// m_aspect until the result is set; one that comes second runs setInitial() again with the result
// already held, which then can start the capture. Null, text that is no number, 0 and negative
// values all count as unknown.
void PruningAiSheetModel::setInitialAspect(const QVariant &aspect)
{
    bool ok = false;
    const double value = aspect.toDouble(&ok);
    const std::optional<double> known = ok && aspect.isValid() && !aspect.isNull() && value > 0
                                            ? std::optional<double>(value)
                                            : std::nullopt;
    if (m_result)
        setInitial(m_result, known);
    else
        m_aspect = known;
}

void PruningAiSheetModel::setInitial(const std::optional<domain::PruningAdviceResult> &result,
                                     std::optional<double> aspect)
{
    m_result = result;
    m_aspect = result ? aspect : std::nullopt;
    // Reopened advice counts as already noted, so a later answer in this sheet stores no second
    // advice note. The note with cuts is blocked only if the reopened advice had cuts: a picture
    // requested for a text-only answer can still store one.
    m_noteSaved = result.has_value();
    m_cutsNoteSaved = result && !result->cuts.isEmpty();
    emit resultChanged();
    // A task stored from the reopened advice carries the annotated photo; no note is stored.
    if (result && !result->cuts.isEmpty() && aspect)
        captureAnnotated(false);
}

QObject *PruningAiSheetModel::coachRun() const
{
    return m_coachRun.data();
}

void PruningAiSheetModel::setCoachRun(QObject *run)
{
    // The cast gives null for an object of another type, so such a value clears the run instead of
    // being kept.
    auto *cubit = qobject_cast<application::PruningCoachCubit *>(run);
    if (cubit == m_coachRun)
        return;
    m_coachRun = cubit;
    emit coachRunChanged();
}

void PruningAiSheetModel::setQuestion(const QString &question)
{
    if (question == m_question)
        return;
    m_question = question;
    emit questionChanged();
}

// ---- view ----

void PruningAiSheetModel::setListening(bool listening)
{
    if (m_closed || listening == m_listening)
        return;
    m_listening = listening;
    emit listeningChanged();
}

void PruningAiSheetModel::setLoading(bool text, bool image)
{
    // Both flags change together under one signal, so a view never sees a half-changed pair. After
    // close() the call is ignored.
    if (m_closed || (text == m_loading && image == m_imageLoading))
        return;
    m_loading = text;
    m_imageLoading = image;
    emit loadingChanged();
}

void PruningAiSheetModel::setError(const QString &error)
{
    if (m_closed || error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

// Leaves the view no picture to load from the advice. A picture with the alt text "old limb"
// becomes the words old limb; one without alt text disappears.
QString PruningAiSheetModel::withoutPictures(const QString &markdown)
{
    // Inline and reference pictures become their alt text; HTML pictures their alt attribute.
    static const QRegularExpression inlinePicture(uR"re(!\[([^\]]*)\]\([^)]*\))re"_qs);
    static const QRegularExpression referencePicture(uR"re(!\[([^\]]*)\]\[[^\]]*\])re"_qs);
    static const QRegularExpression htmlPicture(uR"re(<img\b[^>]*?(?:\balt\s*=\s*"([^"]*)"[^>]*)?>)re"_qs,
                                                QRegularExpression::CaseInsensitiveOption);
    QString text = markdown;
    text.replace(inlinePicture, u"\\1"_qs);
    text.replace(referencePicture, u"\\1"_qs);
    text.replace(htmlPicture, u"\\1"_qs);
    return text;
}

QString PruningAiSheetModel::adviceMarkdown() const
{
    return m_result ? services::EmojiAssets::markdownWithEmojiFont(withoutPictures(m_result->advice)) : QString();
}

QVariantList PruningAiSheetModel::cuts() const
{
    return m_result ? cutList(m_result->cuts) : QVariantList();
}

QString PruningAiSheetModel::plantName() const
{
    if (!m_gardenPlant)
        return {};
    const domain::Plant &plant = m_gardenPlant->plant();
    return !plant.name_common().isEmpty() ? plant.name_common() : plant.name_latin();
}

// Builds a numbered list in the order of the cuts, counting from 1, to be appended to the advice;
// the two leading line breaks set it off as its own paragraph. A cut titled "Crossing limb"
// without a reason gives just "1. Crossing limb". No cuts give an empty string, so the heading
// never stands alone.
QString PruningAiSheetModel::cutsMarkdown(const QList<domain::PruningCut> &cuts, const QString &heading)
{
    if (cuts.isEmpty())
        return {};
    QString text = u"\n\n**"_qs + heading + u"**\n"_qs;
    for (qsizetype i = 0; i < cuts.size(); ++i) {
        text += QString::number(i + 1) + u". "_qs + cuts[i].title;
        if (!cuts[i].reason.isEmpty())
            text += u" \u2014 "_qs + cuts[i].reason;
        text += u'\n';
    }
    return text;
}

// Picks the first day of the wanted month that is not in the past. On 15 June 2025, month 9 gives
// 1 September 2025, while month 3 would give 1 March 2025, which is over, and so becomes 1 March
// 2026. A missing month or one outside 1 to 12 gives now unchanged.
QDateTime PruningAiSheetModel::defaultTaskDate(std::optional<int> month, const QDateTime &now)
{
    if (!month || *month < 1 || *month > 12)
        return now;
    const QDate today = now.date();
    QDate day(today.year(), *month, 1);
    if (day < today)
        day = QDate(today.year() + 1, *month, 1);
    return QDateTime(day, QTime(0, 0), now.timeZone());
}

// Width divided by height: 4000 by 3000 gives about 1.33. The size is taken from the image header
// where the format allows it, and the whole picture is decoded only if that fails. Bytes that are
// no image give no aspect.
std::optional<double> PruningAiSheetModel::decodeAspect(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    if (!size.isValid()) {
        const QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        size = image.size();
    }
    if (size.height() == 0)
        return std::nullopt;
    return double(size.width()) / double(size.height());
}

// ---- the request ----

QCoro::Task<> runPruningAdvice(QPointer<PruningAiSheetModel> self, bool wantImage)
{
    // What the steps after the charge need is their own: the sheet may be gone by then.
    const PruningAiSheetModel::Sources sources = self->m_sources;
    // These values are fixed at the start, so a new photo or plant chosen in the sheet during the
    // wait cannot mix with the answer to this one.
    const qint64 price = wantImage ? self->m_imagePrice : self->m_textPrice;
    const QString photoPath = self->m_photoPath;
    const QPointer<application::PruningCoachCubit> coach = self->m_coachRun;
    const NoteParts parts{sources.sendNote, sources.userId, sources.texts,
                          self->m_garden, self->m_gardenPlant, self->plantName()};
    // True only while the sheet exists and is open. It has to be asked again after each wait,
    // since either can change meanwhile.
    const auto shown = [&self] { return self && !self->m_closed; };
    // However the run ends, the next request may start.
    const std::shared_ptr<void> done(nullptr, [&self](void *) {
        if (self)
            self->m_busy = false;
    });
    // Always logs, but touches the sheet only while it is shown. The user is refreshed because a
    // failed request may have moved the balance.
    const auto failed = [&self, &shown](const QString &reason) {
        domain::logger.error(u"Pruning AI advice failed"_qs, reason);
        if (!shown())
            return;
        if (self->m_sources.refreshUser)
            self->m_sources.refreshUser();
        self->setLoading(false, false);
        self->setError(self->translated(u"tPRUNE_AI_ERROR"_qs));
    };

    // The photo is read and measured before anything is paid: an unreadable one costs nothing.
    QFile file(photoPath);
    if (photoPath.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        failed(u"the photo cannot be read: "_qs + (photoPath.isEmpty() ? u"no photo"_qs : file.errorString()));
        co_return;
    }
    const QByteArray photo = file.readAll();
    file.close();
    const std::optional<double> aspect = PruningAiSheetModel::decodeAspect(photo);

    services::PruningAdviceRequest request;
    // request() starts a run only when hasContext() holds, so the plant and the garden are used
    // here without another test.
    const domain::Plant &plant = parts.gardenPlant->plant();
    if (!plant.name_latin().isEmpty())
        request.plantLatin = plant.name_latin();
    if (!plant.name_common().isEmpty())
        request.plantCommon = plant.name_common();
    request.ageYears = parts.gardenPlant->gpAge();
    request.season = textOf(sources.texts, services::SeasonSlots::phaseKey(
                                               services::SeasonSlots::phaseForGarden(*parts.garden)));
    request.hardinessZone = parts.garden->fields().hardinessZone;
    request.question = self->m_question.trimmed();
    request.photo = photo;
    request.lang = services::currentLanguageCode(sources.localeName ? sources.localeName() : u"en"_qs);
    request.wantImage = wantImage;

    // The flag tells which of the two requests is running, so only its own loading mark is shown.
    // The error of an earlier attempt is cleared with it.
    self->setLoading(!wantImage, wantImage);
    self->setError(QString());
    if (!sources.cloud) {
        failed(u"no cloud"_qs);
        co_return;
    }

    // Named, not temporaries of the awaited call: g++ 12 destroys such temporaries twice.
    services::MossbitPaymentHelper::ShortageNotice shortage = [self] {
        if (self)
            self->notice(u"tNOT_ENOUGH_MOSSBITS"_qs);
    };
    std::optional<QString> failure;
    // The work to be paid for. It refers to locals of this coroutine, which stay valid because
    // payFor() is awaited below. True means that the answer was delivered, false that it was not.
    services::MossbitPaymentHelper::PaidWork ask = [&]() -> QCoro::Task<bool> {
        // Closed while the payment ran: nothing is sent and the charge comes back.
        if (!shown())
            co_return false;
        domain::PruningAdviceResult result;
        try {
            if (sources.advise) {
                result = co_await sources.advise(request);
            } else {
                services::PruningAdvisorService advisor(*sources.cloud);
                result = co_await advisor.getAdvice(request);
            }
        } catch (const std::exception &error) {
            // Only remembered here; failed() runs after payFor() has finished, so its refresh of
            // the user does not come in the middle of the payment.
            failure = QString::fromUtf8(error.what());
            co_return false;
        }
        // The answer is paid for: it is kept in the run and as a note also when the sheet has closed.
        if (coach)
            coach->setAiResult(result, photoPath, aspect);
        // Still delivered although nobody is looking: the note is stored from parts, without
        // touching the sheet.
        if (!shown()) {
            (void)saveAdviceNote(parts, result, photoPath);
            co_return true;
        }
        self->setLoading(false, false);
        self->m_result = result;
        self->m_aspect = aspect;
        emit self->resultChanged();
        // The flag is set only when a note really went out, so without a signed-in user a later
        // answer tries again.
        if (!self->m_noteSaved && saveAdviceNote(parts, result, photoPath)) {
            self->m_noteSaved = true;
            self->notice(u"tPRUNE_AI_NOTE_SAVED"_qs);
        }
        if (!result.cuts.isEmpty() && aspect)
            self->captureAnnotated(true);
        co_return true;
    };
    const auto outcome =
        co_await services::MossbitPaymentHelper::payFor(*sources.cloud, price, shortage, sources.refreshUser, ask);
    // An outcome other than delivered without a recorded failure, such as a shortage, is not shown
    // as an error: only the loading marks are taken back.
    if (failure)
        failed(*failure);
    else if (outcome != services::MossbitPaymentHelper::Outcome::delivered && shown())
        self->setLoading(false, false);
}

void PruningAiSheetModel::request(bool wantImage)
{
    // One request at a time; the question view asks only for text, the result view only for
    // the picture of an answer without cuts.
    if (m_closed || m_busy)
        return;
    // The run reads the plant and the garden without testing them, so a request without them must
    // end here.
    if (!hasContext()) {
        setError(translated(u"tPRUNE_AI_NO_CONTEXT"_qs));
        return;
    }
    if (m_listening && m_speech)
        m_speech->stopListening();
    const qint64 price = wantImage ? m_imagePrice : m_textPrice;
    const qint64 balance = m_sources.balance ? m_sources.balance() : 0;
    // Checked before anything starts: with a price of 5, a balance of 4 emits the signal with 4
    // and 5 and sends nothing, while a balance of 5 goes on.
    if (balance < price) {
        emit notEnoughMossbits(int(balance), int(price));
        return;
    }
    // Set before the call, because the coroutine starts running at once and can finish inside it,
    // for instance when the photo cannot be read. Set afterwards, the flag would stay true and
    // block all further requests.
    m_busy = true;
    (void)runPruningAdvice(QPointer<PruningAiSheetModel>(this), wantImage);
}

// Staying leaves the sheet as it is. Going to earn closes the sheet first and navigates last, so
// the new page is not pushed under an open sheet.
void PruningAiSheetModel::notEnoughAnswered(bool goEarn)
{
    if (!goEarn || m_closed)
        return;
    emit closeRequested();
    close();
    if (m_sources.navigate)
        m_sources.navigate({{u"verb"_qs, u"push"_qs}, {u"route"_qs, u"AchievementsRoute"_qs}});
}

// ---- the annotated photo ----

void PruningAiSheetModel::setPhotoItem(QQuickItem *item)
{
    // Only a different item is announced, but the pending capture below is tried also when the
    // same item is set again.
    if (item != m_photoItem) {
        m_photoItem = item;
        emit photoItemChanged();
    }
    // Set again once laid out: a capture asked for before then happens now.
    if (m_pendingCapture)
        captureAnnotated(*std::exchange(m_pendingCapture, std::nullopt));
}

// Takes one picture per sheet in three steps: wait for a frame, render the photo item in
// grabAnnotated(), write the file. With saveNote the note with cuts follows once the file exists.
// A picture already taken is used again.
void PruningAiSheetModel::captureAnnotated(bool saveNote)
{
    if (m_closed)
        return;
    if (!m_annotatedPath.isEmpty() || m_grabbing) {
        if (saveNote)
            saveAnnotatedNote();
        return;
    }
    // Captured after the frame that lays the photo out.
    QQuickWindow *window = m_photoItem ? m_photoItem->window() : nullptr;
    if (!window || m_photoItem->width() <= 0 || m_photoItem->height() <= 0) {
        // Waits for setPhotoItem(). The or keeps an earlier wish for a note: true followed by
        // false stays true.
        m_pendingCapture = m_pendingCapture.value_or(false) || saveNote;
        return;
    }
    // Set before the frame arrives, so a second call during the wait starts no second grab. Each
    // way out of grabAnnotated() clears it again.
    m_grabbing = true;
    // The handle is known only after connect() has returned, so the closure shares a pointer to it
    // in order to disconnect itself.
    auto connection = std::make_shared<QMetaObject::Connection>();
    // frameSwapped comes from the render thread, queued: while the sheet is still being laid
    // out, several frames can be queued before the first of them disconnects, and each would
    // write a picture of its own.
    auto taken = std::make_shared<bool>(false);
    *connection = connect(window, &QQuickWindow::frameSwapped, this, [this, connection, taken, saveNote] {
        disconnect(*connection);
        if (std::exchange(*taken, true))
            return;
        grabAnnotated(saveNote);
    });
    // An idle window draws no frames, so without this request frameSwapped might not come.
    window->update();
}

void PruningAiSheetModel::grabAnnotated(bool saveNote)
{
    // Clearing the flag lets a later capture try again. The user sees nothing of the failure,
    // since the advice itself is complete without the picture.
    const auto fail = [this](const QString &reason) {
        m_grabbing = false;
        domain::logger.debug(u"Annotated capture failed: "_qs + reason);
    };
    if (m_closed || !m_photoItem) {
        fail(u"the photo is gone"_qs);
        return;
    }
    const QSize size(qRound(m_photoItem->width() * capturePixelRatio),
                     qRound(m_photoItem->height() * capturePixelRatio));
    const QSharedPointer<QQuickItemGrabResult> grab = m_photoItem->grabToImage(size);
    if (!grab) {
        fail(u"the photo cannot be rendered"_qs);
        return;
    }
    // The closure holds the grab result, because it must stay alive until ready has been emitted.
    connect(grab.data(), &QQuickItemGrabResult::ready, this, [this, grab, saveNote, fail] {
        if (m_closed) {
            m_grabbing = false;
            return;
        }
        const QImage image = grab->image();
        const std::optional<QString> folder =
            services::GardenShareHelper::privateFolder(m_sources.dataDir.isEmpty()
                                                           ? QStandardPaths::writableLocation(
                                                                 QStandardPaths::AppDataLocation)
                                                           : m_sources.dataDir);
        if (image.isNull() || !folder) {
            fail(image.isNull() ? u"no picture"_qs : u"no private folder"_qs);
            return;
        }
        // The milliseconds in the name keep pictures of different sheets from overwriting each
        // other.
        const QString path =
            *folder + u"/pruning_cuts_"_qs + QString::number(QDateTime::currentMSecsSinceEpoch()) + u".png"_qs;
        if (!image.save(path, "PNG")) {
            fail(u"the picture cannot be written to "_qs + path);
            return;
        }
        m_grabbing = false;
        // Set before the signal and the note, since saveAnnotatedNote() does nothing while the
        // path is empty.
        m_annotatedPath = path;
        emit annotatedPathChanged();
        if (saveNote)
            saveAnnotatedNote();
    });
}

void PruningAiSheetModel::saveAnnotatedNote()
{
    if (m_cutsNoteSaved || m_closed || m_annotatedPath.isEmpty() || !m_result)
        return;
    // Without a signed-in user nothing is sent, and the flag stays false so that no saved notice
    // appears.
    if (!sendNoteWithCuts(u"tPRUNE_AI_NOTE_TITLE_CUTS"_qs, std::nullopt))
        return;
    m_cutsNoteSaved = true;
    notice(u"tPRUNE_AI_CUTS_NOTE_SAVED"_qs);
}

// Shared by the note with cuts and the task; a due day makes it a task. The caller must have
// checked m_result. The annotated path may still be empty, and the text then goes out without that
// picture.
bool PruningAiSheetModel::sendNoteWithCuts(const QString &titleKey, std::optional<QDate> dueDay)
{
    const NoteParts parts{m_sources.sendNote, m_sources.userId, m_sources.texts, m_garden, m_gardenPlant, plantName()};
    std::optional<domain::Note> note =
        plantNote(parts, titleKey,
                  m_result->advice + cutsMarkdown(m_result->cuts, translated(u"tPRUNE_AI_CUTS_HEADING"_qs)));
    if (!note)
        return false;
    if (dueDay) {
        // Replaces the creation time from plantNote() with the model's own clock, so that the
        // note, its task and the due date rest on the same source of time.
        note->createdAt = now().toUTC();
        domain::NoteTask task;
        task.isDone = false;
        // Local midnight of the picked day.
        task.dueDate = QDateTime(*dueDay, QTime(0, 0), now().timeZone()).toUTC();
        task.createdAt = note->createdAt;
        note->task = task;
    }
    sendPlantNote(parts, std::move(*note), m_annotatedPath);
    return true;
}

// ---- task, copy, links ----

void PruningAiSheetModel::saveAsTask()
{
    if (m_closed || !m_result)
        return;
    // Tested before the date is asked for, so nobody picks a day for a task that could not be
    // stored.
    if (!m_sources.userId || m_sources.userId().isEmpty())
        return;
    const QDateTime current = now();
    const QDate first = current.date();
    // Suggests a day and limits the choice: from today to 1 January three years on, so in 2025 up
    // to 1 January 2028. The answer comes back through saveTaskOn().
    emit taskDateWanted(defaultTaskDate(m_result->bestCutMonth, current).date(), first,
                        QDate(first.year() + 3, 1, 1));
}

void PruningAiSheetModel::saveTaskOn(const QDate &day)
{
    if (m_closed || !m_result || !day.isValid())
        return;
    // Every confirmed day stores one more task.
    if (!sendNoteWithCuts(u"tPRUNE_AI_TASK_TITLE"_qs, day))
        return;
    notice(u"tPRUNE_AI_TASK_SAVED"_qs, day.toString(u"dd.MM.yyyy"_qs));
}

void PruningAiSheetModel::copyAdvice()
{
    if (m_closed || !m_result || m_result->advice.isEmpty())
        return;
    // Copies the advice as it was received, not the version adviceMarkdown() prepares for the
    // view.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_result->advice);
    notice(u"tPRUNE_AI_COPIED"_qs);
}

void PruningAiSheetModel::openLink(const QString &link)
{
    SafeLinks links;
    (void)links.open(link);
}

// ---- dictation ----

QCoro::Task<> initPruningSpeech(QPointer<PruningAiSheetModel> self)
{
    // The recogniser outlives the sheet: its callbacks reach only a sheet still shown.
    QPointer<PruningAiSheetModel> sheet = self;
    auto onError = [sheet](const QString &) {
        if (sheet)
            sheet->setListening(false);
    };
    auto onStatus = [sheet](const QString &status) {
        if (sheet && (status == u"done"_qs || status == u"notListening"_qs))
            sheet->setListening(false);
    };
    // The helper and its recogniser stay alive until the initialisation has answered.
    const std::shared_ptr<services::SpeechHelper> speech = self->m_speech;
    // The helper was built on a reference to this recogniser, so holding the helper alone would
    // not be enough.
    const std::shared_ptr<services::SpeechRecognizer> recognizer = self->m_sources.speech;
    try {
        (void)co_await speech->initialize(std::move(onError), std::move(onStatus));
    } catch (const std::exception &) {
        // Dictation is unavailable then; the microphone says so.
    }
    if (!self || self->m_closed)
        co_return;
    // Set even when the initialisation threw: later taps then skip it and go straight to the
    // availability test in toggleMic().
    self->m_speechInitialized = true;
    if (self->m_speech->isAvailable())
        self->startListening();
    else
        self->notice(u"tPRUNE_AI_MIC_UNAVAILABLE"_qs);
}

void PruningAiSheetModel::startListening()
{
    // Switched on before the recogniser starts, so a result that arrives at once can still switch
    // it off.
    setListening(true);
    QPointer<PruningAiSheetModel> self(this);
    m_speech->startListening(m_sources.localeName ? m_sources.localeName() : u"en"_qs,
                             [self](const QString &words) {
                                 if (!self || self->m_closed)
                                     return;
                                 // Hearing nothing keeps the question that was already there.
                                 if (!words.isEmpty())
                                     self->setQuestion(words);
                                 self->setListening(false);
                             });
}

// One button for both directions. The first tap initialises the recogniser, and
// initPruningSpeech() starts listening itself once that is done; later taps start at once.
void PruningAiSheetModel::toggleMic()
{
    if (m_closed)
        return;
    if (m_listening) {
        if (m_speech)
            m_speech->stopListening();
        setListening(false);
        return;
    }
    if (!m_speech) {
        notice(u"tPRUNE_AI_MIC_UNAVAILABLE"_qs);
        return;
    }
    if (!m_speechInitialized) {
        (void)initPruningSpeech(QPointer<PruningAiSheetModel>(this));
        return;
    }
    if (m_speech->isAvailable())
        startListening();
    else
        notice(u"tPRUNE_AI_MIC_UNAVAILABLE"_qs);
}

// Final: the flag is never reset, and the setters for listening, loading and error ignore calls
// from then on. A request already under way is not cancelled; it finds the sheet closed and stores
// its answer without it.
void PruningAiSheetModel::close()
{
    if (std::exchange(m_closed, true))
        return;
    if (m_speech)
        m_speech->stopListening();
}

} // namespace hortana::presentation
