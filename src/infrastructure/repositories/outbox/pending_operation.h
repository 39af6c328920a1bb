// One write that waits for the cloud: its type name, its stored payload and how it is
// replayed through the repository that queued it; the eleven kinds of them.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/note/note.h"
#include "infrastructure/repositories/outbox/outbox_targets.h"

#include <QCoroTask>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::infrastructure {

// A queued write can be stored, read back and run. type() and toMap() give the two parts that are
// stored, PendingOperationCodec::fromMap rebuilds the operation from them, and execute() sends it
// through a repository taken from OutboxTargets. Objects do not change after construction: the
// methods are const and the codec hands out pointers to const. Json is the ordered variant, so the
// payload keys keep the order in which toMap() sets them.
class PendingOperation
{
public:
    using Json = nlohmann::ordered_json;

    // Operations are held and destroyed through pointers to this base, and the codec uses
    // dynamic_cast on it to find the concrete kind.
    virtual ~PendingOperation() = default;

    // The stored name by which the codec chooses the class to rebuild. It is also the start of the
    // merge key, so changing a name cuts off entries stored under the old one.
    [[nodiscard]] virtual QString type() const = 0;
    // The payload map, stored as JSON text.
    [[nodiscard]] virtual Json toMap() const = 0;
    // Completes on success; throws OutboxDropException, OutboxRetryException or any
    // other error to say how the replay ended.
    [[nodiscard]] virtual QCoro::Task<> execute(OutboxTargets targets) const = 0;
};

// Holds the whole garden, so the replay needs no local row. The codec gives it no merge key, so
// two queued creations stay separate entries.
class PendingCreateGardenOperation final : public PendingOperation
{
public:
    explicit PendingCreateGardenOperation(domain::Garden garden) : m_garden(std::move(garden)) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("createGarden"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] const domain::Garden &garden() const { return m_garden; }

private:
    domain::Garden m_garden;
};

// Also holds the whole garden, as it was when queued. Its merge key uses the garden's id; a garden
// without an id gets no key and is not merged.
class PendingUpdateGardenOperation final : public PendingOperation
{
public:
    explicit PendingUpdateGardenOperation(domain::Garden garden) : m_garden(std::move(garden)) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("updateGarden"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] const domain::Garden &garden() const { return m_garden; }

private:
    domain::Garden m_garden;
};

// Adds a plant that may still have a temporary id, which is why the replay uses
// replayGardenPlantAdd instead of an ordinary add. It has no merge key: each queued add is a
// separate plant.
class PendingAddGardenPlantOperation final : public PendingOperation
{
public:
    // `clientKey` names the add in the cloud across attempts; stored beside the row's fields.
    explicit PendingAddGardenPlantOperation(domain::GardenPlant gardenPlant, QString clientKey = {})
        : m_gardenPlant(std::move(gardenPlant)), m_clientKey(std::move(clientKey))
    {
    }
    [[nodiscard]] QString type() const override { return QStringLiteral("addGardenPlant"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] const domain::GardenPlant &gardenPlant() const { return m_gardenPlant; }
    [[nodiscard]] const QString &clientKey() const { return m_clientKey; }

private:
    domain::GardenPlant m_gardenPlant;
    // Empty means that no key was given; toMap() then leaves the field out of the payload.
    QString m_clientKey;
};

// The payloads of the three id-only operations.
class PendingGardenPlantIdOperation : public PendingOperation
{
public:
    // The id is all that is kept. The derived classes inherit this constructor and supply their
    // own type name and replay.
    explicit PendingGardenPlantIdOperation(qint64 gardenPlantId) : m_gardenPlantId(gardenPlantId) {}
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] qint64 gardenPlantId() const { return m_gardenPlantId; }

private:
    qint64 m_gardenPlantId;
};

// An edit stores no plant data, because execute() reads the local row when it runs. Keeping only
// the id also makes merging harmless: two edits of plant 12 would send the same row.
class PendingEditGardenPlantOperation final : public PendingGardenPlantIdOperation
{
public:
    using PendingGardenPlantIdOperation::PendingGardenPlantIdOperation;
    [[nodiscard]] QString type() const override { return QStringLiteral("editGardenPlant"); }
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
};

// Has the same payload as the edit, so the type name alone separates them, both in storage and in
// the merge key. For plant 12 the keys are "removeGardenPlant:12" and "editGardenPlant:12".
class PendingRemoveGardenPlantOperation final : public PendingGardenPlantIdOperation
{
public:
    using PendingGardenPlantIdOperation::PendingGardenPlantIdOperation;
    [[nodiscard]] QString type() const override { return QStringLiteral("removeGardenPlant"); }
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
};

// Takes the garden's id and not the garden, so the replay does not depend on the garden still
// existing locally.
class PendingRemoveGardenOperation final : public PendingOperation
{
public:
    explicit PendingRemoveGardenOperation(qint64 gardenId) : m_gardenId(gardenId) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("removeGarden"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }

private:
    qint64 m_gardenId;
};

// Carries one score for one game type. The merge key is built from the game type alone, so a later
// score for the same game shares the key of the queued one, whatever its points.
class PendingUpdateHighscoreOperation final : public PendingOperation
{
public:
    PendingUpdateHighscoreOperation(qint64 points, std::optional<QString> gameType, QDateTime earnedAt)
        : m_points(points), m_gameType(std::move(gameType)), m_earnedAt(std::move(earnedAt))
    {
    }
    [[nodiscard]] QString type() const override { return QStringLiteral("updateHighscore"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] qint64 points() const { return m_points; }
    [[nodiscard]] const std::optional<QString> &gameType() const { return m_gameType; }
    [[nodiscard]] const QDateTime &earnedAt() const { return m_earnedAt; }

private:
    qint64 m_points;
    // Without a value the merge key ends after the colon, the same key that an empty text gives.
    std::optional<QString> m_gameType;
    QDateTime m_earnedAt;
};

// Holds the full note for the replay. No merge key is made for it, so it is never replaced by
// another queued add.
class PendingAddNoteOperation final : public PendingOperation
{
public:
    explicit PendingAddNoteOperation(domain::Note note) : m_note(std::move(note)) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("addNote"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] const domain::Note &note() const { return m_note; }

private:
    domain::Note m_note;
};

// Holds the full note as queued, not a list of changes. That is why a newer update with the same
// note id can stand in for an older one.
class PendingUpdateNoteOperation final : public PendingOperation
{
public:
    explicit PendingUpdateNoteOperation(domain::Note note) : m_note(std::move(note)) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("updateNote"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] const domain::Note &note() const { return m_note; }

private:
    domain::Note m_note;
};

// The note's id is enough for both the replay and the merge key, so deleting one note twice yields
// the same key.
class PendingDeleteNoteOperation final : public PendingOperation
{
public:
    explicit PendingDeleteNoteOperation(QString noteId) : m_noteId(std::move(noteId)) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("deleteNote"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] const QString &noteId() const { return m_noteId; }

private:
    QString m_noteId;
};

// Stores the path of the local file and not the picture's bytes, so the file must still be at that
// path when the replay hands it to the repository.
class PendingAddNotePhotoOperation final : public PendingOperation
{
public:
    // The codec fills this aggregate by position. A new or moved field must be changed there too,
    // because swapping two texts of the same type gives no compile error.
    struct Fields
    {
        QString photoId;
        QString noteId;
        QString userId;
        QString localFilePath;
        // The two optional fields may be absent from the payload; the codec then leaves them
        // without a value instead of rejecting the entry.
        std::optional<QString> subtitle;
        std::optional<QString> recommendedFilePath;
    };

    // Takes the fields as one struct, so that callers do not pass six texts in a row to the
    // constructor.
    explicit PendingAddNotePhotoOperation(Fields fields) : m_fields(std::move(fields)) {}
    [[nodiscard]] QString type() const override { return QStringLiteral("addNotePhoto"); }
    [[nodiscard]] Json toMap() const override;
    [[nodiscard]] QCoro::Task<> execute(OutboxTargets targets) const override;
    [[nodiscard]] const Fields &fields() const { return m_fields; }

private:
    Fields m_fields;
};

// The stored forms of the garden and garden-plant payloads (the note's is with the note rows).
[[nodiscard]] PendingOperation::Json gardenPayload(const domain::Garden &garden);
// Reads what gardenPayload writes, for both createGarden and updateGarden. The two functions must
// change together, and payloads already stored must stay readable.
[[nodiscard]] domain::Garden gardenFromPayload(const PendingOperation::Json &payload);
[[nodiscard]] PendingOperation::Json gardenPlantPayload(const domain::GardenPlant &gardenPlant);
// Counterpart of gardenPlantPayload. The clientKey that addGardenPlant stores in the same object
// is not part of the plant; the codec reads it separately.
[[nodiscard]] domain::GardenPlant gardenPlantFromPayload(const PendingOperation::Json &payload);

} // namespace hortana::infrastructure
