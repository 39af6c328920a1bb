// Storage paths of note photos.
#include "services/photos/note_photo_paths.h"

#include <QRegularExpression>

namespace hortana::services {

// Builds the storage path of a note photo and the public address of a stored one. The overload
// taking a time turns it into a UTC stamp and hands over to the overload taking a stamp, which
// chooses between the plant form and the garden form. Plant, variant and garden names pass through
// sanitizeFileName on the way, while the user id and the stamp go in as given.
QString sanitizeFileName(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString s = text.toLower();
    // Spelling out has to come before the removal below, which would drop these letters: "Grüne
    // Soße" gives "gruene_sosse" instead of "grne_soe".
    s.replace(u"ä"_qs, u"ae"_qs).replace(u"ö"_qs, u"oe"_qs).replace(u"ü"_qs, u"ue"_qs).replace(u"ß"_qs, u"ss"_qs);
    static const QRegularExpression blanks(u"\\s+"_qs);
    static const QRegularExpression others(u"[^a-z0-9_-]"_qs);
    s.replace(blanks, u"_"_qs);
    s.remove(others);
    return s;
}

QString generateNotePhotoPath(qint64 gardenId, std::optional<qint64> gardenPlantId,
                              const std::optional<QString> &latinName, const std::optional<QString> &variant,
                              const QString &gardenName, const QString &userId, const QDateTime &now)
{
    return generateNotePhotoPath(gardenId, gardenPlantId, latinName, variant, gardenName, userId,
                                 now.toUTC().toString(u"yyyyMMdd'T'HHmmss"_qs));
}

QString generateNotePhotoPath(qint64 gardenId, std::optional<qint64> gardenPlantId,
                              const std::optional<QString> &latinName, const std::optional<QString> &variant,
                              const QString &gardenName, const QString &userId, const QString &stamp)
{
    const QString garden = userId + u"/garden"_qs + QString::number(gardenId) + u'/';
    if (latinName) {
        const QString latin = sanitizeFileName(*latinName);
        // Without a plant id the folder starts with "gpnull-"; the Latin name alone selects this
        // form.
        const QString plant = gardenPlantId ? QString::number(*gardenPlantId) : u"null"_qs;
        return garden + u"gp%1-%2/%2-%3_%4.jpg"_qs.arg(plant, latin, sanitizeFileName(variant.value_or(QString())), stamp);
    }
    // arg() binds before +, so only the literal is filled in and a "%" in the user id stays
    // untouched.
    return garden + u"%1_%2.jpg"_qs.arg(sanitizeFileName(gardenName), stamp);
}

QString NotePhotoHelper::getPublicUrl(const QString &projectUrl, const domain::NotePhoto &photo)
{
    // The fixed part begins with a slash, so projectUrl is expected without one at its end.
    return projectUrl + u"/storage/v1/object/public/note-photo/"_qs + photo.photoPath;
}

} // namespace hortana::services
