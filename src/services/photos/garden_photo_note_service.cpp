// A photo filed as a garden note.
#include "services/photos/garden_photo_note_service.h"

#include "domain/core/logger.h"
#include "services/photos/note_photo_paths.h"

#include <QUuid>

namespace hortana::services {

// Turns one picked photo into a new garden note and hands both to the page's addNote callback.
// addGardenPhotoDirectly wraps run, which picks, compresses, checks the user and then builds the
// path and the note with the two static helpers. The page supplies the outside world as callbacks:
// the clock and the translation get defaults here and a missing userId counts as not signed in,
// but the others are called unchecked and must be set.
GardenPhotoNoteService::GardenPhotoNoteService(Page page, ImageCompressionHelper compression)
    : m_page(std::move(page)), m_compression(std::move(compression))
{
    if (!m_page.now)
        m_page.now = [] { return QDateTime::currentDateTime(); };
    if (!m_page.translate)
        m_page.translate = [](QString key) { return key; };
}

QString GardenPhotoNoteService::storagePath(const QString &userId, qint64 gardenId, const QString &gardenName,
                                            const std::optional<domain::GardenPlant> &gardenPlant, const QString &stamp)
{
    // Without a plant the three plant parts are passed as none, which selects the garden form of
    // the path.
    if (!gardenPlant)
        return generateNotePhotoPath(gardenId, std::nullopt, std::nullopt, std::nullopt, gardenName, userId, stamp);
    return generateNotePhotoPath(gardenId, gardenPlant->id(), gardenPlant->plant().name_latin(),
                                 gardenPlant->fields().variant, gardenName, userId, stamp);
}

domain::Note GardenPhotoNoteService::buildNote(const QString &userId, qint64 gardenId, const QString &gardenName,
                                               const std::optional<domain::GardenPlant> &gardenPlant,
                                               const QString &dateWord, const QDateTime &now)
{
    const QDateTime utc = now.toUTC();
    // The title uses the plant's common name, or the garden's name when the photo belongs to the
    // whole garden. The time in it is UTC: 14:05 at UTC+2 reads 12:05.
    const QString name = gardenPlant ? gardenPlant->plant().name_common() : gardenName;
    domain::Note note;
    note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    note.userId = userId;
    note.title = name + u' ' + dateWord + u' ' + utc.toString(u"dd.MM.yyyy HH:mm"_qs);
    note.note = QString();
    note.createdAt = utc;
    note.gardenId = QString::number(gardenId);
    // A garden plant that isn't saved yet has no id, so the note is then linked to the garden
    // alone.
    if (gardenPlant && gardenPlant->id())
        note.gardenPlantId = QString::number(*gardenPlant->id());
    return note;
}

QCoro::Task<bool> GardenPhotoNoteService::addGardenPhotoDirectly(qint64 gardenId, QString gardenName, bool fromHome,
                                                                 std::optional<domain::GardenPlant> gardenPlant)
{
    try {
        auto task = run(gardenId, std::move(gardenName), fromHome, std::move(gardenPlant));
        const bool added = co_await std::move(task);
        co_return added;
    } catch (const std::exception &error) {
        // Catches what run or a page callback throws and shows it to the user. Cancelling isn't an
        // error and ends in run without a message.
        const QString text = QString::fromUtf8(error.what());
        domain::logger.error(u"Error while adding garden photo: "_qs + text);
        m_page.showMessage(m_page.translate(u"tERROR_UPLOAD"_qs) + u": "_qs + text);
    }
    co_return false;
}

QCoro::Task<bool> GardenPhotoNoteService::run(qint64 gardenId, QString gardenName, bool fromHome,
                                              std::optional<domain::GardenPlant> gardenPlant)
{
    // From the home page the camera is used at once and no dialog appears.
    std::optional<PhotoSource> source = PhotoSource::camera;
    if (!fromHome) {
        auto choosing = m_page.chooseSource();
        source = co_await std::move(choosing);
        if (!source)
            co_return false;
    }
    auto picking = m_page.pickImage(*source);
    const std::optional<QString> picked = co_await std::move(picking);
    if (!picked)
        co_return false;

    // Shown only after a picture was really picked, so a cancelled picker stays silent.
    m_page.showMessage(m_page.translate(u"tPHOTO_IN_PROCESS"_qs));
    const std::optional<QString> compressed = m_compression.compressUserPhoto(*picked);
    if (!compressed) {
        domain::logger.error(u"Image compression failed"_qs);
        m_page.showMessage(m_page.translate(u"tERROR_COMPRESS"_qs));
        co_return false;
    }
    const std::optional<QString> userId = m_page.userId ? m_page.userId() : std::nullopt;
    if (!userId || userId->isEmpty()) {
        domain::logger.error(u"User not logged in"_qs);
        m_page.showMessage(m_page.translate(u"tERROR_USER_NOT_LOGGED_IN"_qs));
        co_return false;
    }

    // Read once, so the stamp in the storage path and the time of the note describe the same
    // moment.
    const QDateTime now = m_page.now();
    const QString stamp = QString::number(now.toMSecsSinceEpoch());
    const QString path = storagePath(*userId, gardenId, gardenName, gardenPlant, stamp);
    const domain::Note note =
        buildNote(*userId, gardenId, gardenName, gardenPlant, m_page.translate(u"tPREFIX_DATE"_qs), now);
    // gardenPlantId is set only from a garden plant with an id, so gardenPlant has a value
    // whenever it is read here. Otherwise the subtitle is the note's title.
    const QString subtitle = note.gardenPlantId ? gardenPlant->plant().name_latin() : note.title.value_or(QString());
    // Last step on purpose: each earlier exit returns before a note was handed over. True means
    // handed over, not uploaded.
    m_page.addNote({note, *compressed, path, subtitle});
    co_return true;
}

} // namespace hortana::services
