// The photo identification screen's steps.
#include "presentation/add_plants/plant_identifier_screen_model.h"

#include "domain/core/exception_text.h"
#include "domain/core/logger.h"
#include "domain/core/plantapi_failure.h"
#include "presentation/shared/plant_variant.h"

#include <QImageReader>
#include <QJsonDocument>
#include <QUrl>

#include <exception>

namespace hortana::presentation {

namespace {

// Takes the user from picked photos to an identified plant and on to the add-to-garden sheet.
// submit() and addPlant() check their preconditions, raise a busy flag and start a detached
// coroutine, which works on copies of its inputs and reaches the model through a QPointer that it
// tests after each await. The busy flags keep a second submission or lookup from starting while
// one runs. A status timer runs beside the submission, and a garden state watcher armed by the
// lookup hands over the photos once the chosen species was added. close() ends the timer and the
// watcher, while running coroutines finish by themselves and find the model closed.
const QStringList &organValues()
{
    static const QStringList values{u"flower"_qs, u"leaf"_qs, u"fruit"_qs, u"bark"_qs, u"auto"_qs};
    return values;
}

// A picked file as a local path: the gallery gives file addresses, the camera paths.
QString localPath(const QVariant &file)
{
    const QString text = file.toUrl().isLocalFile() ? file.toUrl().toLocalFile() : file.toString();
    return text.startsWith(u"file:") ? QUrl(text).toLocalFile() : text;
}

// The text a failure shows: its own message where it carries one, else its text form.
QString failureText(const domain::FailurePtr &failure)
{
    if (!failure)
        return u"null"_qs;
    if (const auto *withMessage = dynamic_cast<const domain::PlantapiFailure *>(failure.get()))
        return withMessage->message();
    return failure->toString();
}

QString errorText(const std::exception_ptr &error)
{
    return u"Exception: "_qs + domain::exceptionText(error);
}

} // namespace

PlantIdentifierScreenModel::PlantIdentifierScreenModel(QObject *parent)
    : QObject(parent)
    , m_backend(PlantIdentificationBackend::current())
{
}

// The timer callback captures a bare `this`, so it has to be cancelled before the object goes.
PlantIdentifierScreenModel::~PlantIdentifierScreenModel()
{
    close();
}

QVariantList PlantIdentifierScreenModel::images() const
{
    QVariantList list;
    for (const Image &image : m_images)
        list.append(QVariantMap{{u"path"_qs, image.path},
                                // A file that holds no picture shows as broken, without a decoding warning.
                                {u"url"_qs, image.readable ? QUrl::fromLocalFile(image.path).toString() : QString()},
                                {u"organ"_qs, image.organ}});
    return list;
}

QVariantList PlantIdentifierScreenModel::organs()
{
    // Paired by position with organValues(): the third label, tFRUIT, goes with "fruit". Adding or
    // moving an entry in one list needs the same change in the other.
    static const QStringList labels{u"tFLOWER"_qs, u"tLEAVES"_qs, u"tFRUIT"_qs, u"tBARK"_qs, u"Auto"_qs};
    QVariantList list;
    for (qsizetype i = 0; i < labels.size(); ++i)
        list.append(QVariantMap{{u"labelKey"_qs, labels[i]}, {u"value"_qs, organValues()[i]}});
    return list;
}

QVariantList PlantIdentifierScreenModel::topResultsOf(const domain::Json &answer)
{
    QVariantList list;
    if (!answer.is_object())
        return list;
    const auto top = answer.find("topResults");
    if (top == answer.end() || !top->is_array())
        return list;
    for (const domain::Json &entry : *top) {
        if (!entry.is_object())
            continue;
        // Goes through JSON text because the answer is held in another JSON library's type; QML
        // needs Qt's variant maps.
        list.append(QJsonDocument::fromJson(QByteArray::fromStdString(entry.dump())).toVariant());
    }
    return list;
}

void PlantIdentifierScreenModel::addPicked(const QVariantList &files)
{
    bool added = false;
    for (const QVariant &file : files) {
        const QString path = localPath(file);
        if (path.isEmpty())
            continue;
        // canRead() probes the file without decoding the whole picture. An unreadable file is
        // still added and submitted; the flag merely leaves its preview address empty.
        m_images.append(Image{path, u"flower"_qs, QImageReader(path).canRead()});
        added = true;
    }
    // One signal for the whole batch, and none when no file gave a path.
    if (added)
        emit imagesChanged();
}

void PlantIdentifierScreenModel::pickFailed(const QString &source, const QString &error)
{
    // Any source other than "camera" gets the gallery message.
    const QString key = source == u"camera" ? u"tCAMERA_ERROR"_qs : u"tGALLERY_ACCESS_ERROR"_qs;
    show(m_backend.texts ? m_backend.texts(key, {{u"error"_qs, error}}) : key);
}

void PlantIdentifierScreenModel::setOrgan(int index, const QString &organ)
{
    // Choosing the organ already set returns here too, so the list is not announced as changed for
    // nothing.
    if (index < 0 || index >= m_images.size() || !organValues().contains(organ) || m_images[index].organ == organ)
        return;
    m_images[index].organ = organ;
    emit imagesChanged();
}

void PlantIdentifierScreenModel::removeAt(int index)
{
    if (index < 0 || index >= m_images.size())
        return;
    m_images.removeAt(index);
    emit imagesChanged();
}

void PlantIdentifierScreenModel::show(const QString &text)
{
    // A coroutine may still report a failure after the screen was closed; the message is dropped
    // here.
    if (m_closed || !m_backend.show)
        return;
    app::SnackBar bar;
    bar.text = text;
    bar.tone = app::SnackBar::Tone::error;
    bar.floating = true;
    m_backend.show(std::move(bar));
}

void PlantIdentifierScreenModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void PlantIdentifierScreenModel::setAdding(bool adding)
{
    if (m_adding == adding)
        return;
    m_adding = adding;
    emit addingChanged();
}

// Both values are stored before the signal, so a listener never sees the flag of one answer with
// the list of another. Unlike the busy flags it signals even when nothing changed.
void PlantIdentifierScreenModel::setResults(bool has, QVariantList results)
{
    m_hasResults = has;
    m_results = std::move(results);
    emit resultsChanged();
}

void PlantIdentifierScreenModel::startStatusRotation()
{
    // Cancels a rotation still running; otherwise its ticket would be overwritten and two timers
    // would advance the status.
    stopStatusRotation();
    m_statusIndex = 0;
    emit statusChanged();
    if (m_backend.scheduler)
        m_statusTicket = m_backend.scheduler->schedule(statusTickMs, [this] { statusTick(); });
}

void PlantIdentifierScreenModel::statusTick()
{
    // This ticket has just fired, so it is forgotten before anything could try to cancel it.
    m_statusTicket = 0;
    if (m_closed)
        return;
    // The index goes 0, 1, 2, 3 at 0, 2.5, 5 and 7.5 seconds and then stays at 3, which
    // statusKey() shows as tIDENTIFY_STATUS_4. The ticks go on until the submission ends or the
    // screen closes.
    if (m_statusIndex < lastStatus) {
        ++m_statusIndex;
        emit statusChanged();
    }
    m_statusTicket = m_backend.scheduler->schedule(statusTickMs, [this] { statusTick(); });
}

void PlantIdentifierScreenModel::stopStatusRotation()
{
    if (m_statusTicket && m_backend.scheduler)
        m_backend.scheduler->cancel(m_statusTicket);
    m_statusTicket = 0;
}

// Everything is taken by value because the coroutine outlives the call that started it: the
// backend copy keeps the callables alive while they are awaited, and `self` turns null when the
// model is destroyed.
QCoro::Task<> runSubmission(QPointer<PlantIdentifierScreenModel> self, PlantIdentificationBackend backend,
                            QList<PlantIdentifierScreenModel::Image> images, QString userId)
{
    std::exception_ptr error;
    try {
        // The photos as they were when the submission started, one after another.
        QList<domain::IdentificationPhoto> photos;
        for (const PlantIdentifierScreenModel::Image &image : images) {
            QByteArray jpeg = co_await backend.prepare(image.path);
            // The model may have been destroyed during the await, so `self` is tested again before
            // going on with the next photo.
            if (!self)
                co_return;
            photos.append(domain::IdentificationPhoto{std::move(jpeg), image.organ});
        }
        const domain::Result<domain::IdentificationAnswer> answer =
            co_await backend.identify(std::move(photos), std::move(userId));
        if (!self)
            co_return;
        if (answer) {
            // An answer that arrives after closing is dropped.
            if (!self->m_closed) {
                // The results are in place before the upload part is hidden and before
                // resultsShown(), so the cards' data is there when the view is told to scroll to
                // them.
                self->setResults(true, PlantIdentifierScreenModel::topResultsOf(answer->body));
                self->m_showUpload = false;
                emit self->showUploadChanged();
                emit self->resultsShown();
            }
        } else {
            self->show(failureText(answer.error()));
        }
    } catch (...) {
        // Only stored here: the model may have gone during the await that threw, and the check
        // below covers that before the error is shown.
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error) {
        const QString text = errorText(error);
        domain::logger.debug(u"Plant identification failed: "_qs + text);
        self->show(backend.texts(u"tIDENTIFICATION_FAILED"_qs, {}) + u": "_qs + text);
    }
    // Reached after an answer, a failed result and an exception alike, so the status timer and the
    // loading flag cannot outlast the submission.
    self->stopStatusRotation();
    if (!self->m_closed)
        self->setLoading(false);
}

void PlantIdentifierScreenModel::submit()
{
    if (m_loading || m_closed || m_images.isEmpty())
        return;
    const QString userId = m_backend.userId ? m_backend.userId() : QString();
    // Checked before any state changes, so a user who is not signed in keeps the photos and the
    // results already shown.
    if (userId.isEmpty()) {
        show(m_backend.texts(u"tUSER_NOT_AUTHENTICATED"_qs, {}));
        return;
    }
    // Has to come before runSubmission(), which runs at once up to its first suspension. If it
    // finished without suspending, a flag raised afterwards would stay on and block later
    // submissions.
    setLoading(true);
    setResults(false, {});
    startStatusRotation();
    (void)runSubmission(QPointer(this), m_backend, m_images, userId);
}

void PlantIdentifierScreenModel::newIdentification()
{
    setResults(false, {});
    // The upload part is still showing if no answer arrived, and then there is no change to
    // signal.
    if (!m_showUpload) {
        m_showUpload = true;
        emit showUploadChanged();
    }
}

QCoro::Task<> runAdd(QPointer<PlantIdentifierScreenModel> self, PlantIdentificationBackend backend, QString name)
{
    std::exception_ptr error;
    try {
        const domain::Result<domain::Plant> plant = co_await backend.lookup(name);
        if (!self)
            co_return;
        if (!plant) {
            self->show(backend.texts(u"tFAILED_TO_FETCH_PLANT_DETAILS"_qs, {}) + u": "_qs + failureText(plant.error()));
        } else if (!self->m_closed) {
            // Armed before the sheet is requested, so the watcher is already listening when the
            // sheet adds the plant.
            self->armContribution();
            emit self->addToGardenRequested(plantToVariant(*plant));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (error)
        self->show(backend.texts(u"tERROR_ADDING_PLANT_TO_GARDEN"_qs, {}) + u": "_qs + errorText(error));
    // Cleared once the sheet was requested or the lookup failed; it does not wait for the plant to
    // be added.
    self->setAdding(false);
}

void PlantIdentifierScreenModel::addPlant(const QString &scientificName)
{
    // While a lookup runs the selected name cannot change, so the contribution is armed for the
    // very name that was looked up.
    if (m_adding || m_closed)
        return;
    if (m_selectedName != scientificName) {
        m_selectedName = scientificName;
        emit selectedNameChanged();
    }
    if (scientificName.isEmpty()) {
        show(m_backend.texts(u"tNO_PLANT_IDENTIFIED"_qs, {}));
        return;
    }
    setAdding(true);
    (void)runAdd(QPointer(this), m_backend, scientificName);
}

void PlantIdentifierScreenModel::armContribution()
{
    if (m_images.isEmpty() || m_selectedName.isEmpty() || !m_backend.gardens.onState || !m_backend.gardens.state)
        return;
    // A copy of the photos as they are now; removing one or changing its organ later does not
    // alter what is contributed.
    QList<services::IdentificationPhoto> photos;
    for (const Image &image : m_images)
        photos.append(services::IdentificationPhoto{image.path, image.organ.isEmpty() ? u"auto"_qs : image.organ});
    // Replaces the watcher of an earlier choice, so at most one contribution waits.
    disarmContribution();
    const QString selected = m_selectedName;
    m_contribution = m_backend.gardens.onState(this, [this, photos, selected] {
        // Held in a local so that `added`, which points into it, stays valid until the plant was
        // handed over.
        const application::GardenState state = m_backend.gardens.state();
        const auto *added = std::get_if<application::GardenPlantAddedSuccessfully>(&state);
        // Only the species itself: a cultivar whose name merely contains it is another plant.
        if (!added || added->gardenPlant.plant().name_latin() != selected)
            return;
        // Disarmed first, so a further state change cannot contribute the same photos twice.
        disarmContribution();
        if (m_backend.contribute)
            m_backend.contribute(added->gardenPlant, photos, m_backend.userId ? m_backend.userId() : QString());
    });
}

void PlantIdentifierScreenModel::disarmContribution()
{
    if (m_contribution)
        QObject::disconnect(m_contribution);
    // An empty connection is what makes contributionArmed() false.
    m_contribution = {};
}

void PlantIdentifierScreenModel::close()
{
    // Set first and never reset, so late coroutines find the model closed. Calling close() again,
    // as the destructor does, is harmless.
    m_closed = true;
    disarmContribution();
    stopStatusRotation();
}

} // namespace hortana::presentation
