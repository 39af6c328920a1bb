// QML's way to file a photo as a new note of a garden or of one garden plant: asks for the
// source through the host's dialog and picker, then hands the note to the note state.
#pragma once

#include "presentation/statistics/garden_handle.h"
#include "services/photos/garden_photo_note_service.h"

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

#include <optional>

namespace hortana::presentation {

class GardenPhotoNote : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    // Camera and gallery as the host's dialog and picker name them.
    enum Source { Cancelled = -1, Camera = 0, Gallery = 1 };
    Q_ENUM(Source)

    explicit GardenPhotoNote(QObject *parent = nullptr);

    // Replaces what the flow talks to; the host's dialog, its picker and the app's note
    // state, session and snack bars by default.
    void setPage(services::GardenPhotoNoteService::Page page) { m_page = std::move(page); }
    [[nodiscard]] services::GardenPhotoNoteService::Page page() const { return m_page; }

    [[nodiscard]] bool busy() const { return m_busy; }

    // A photo of the garden; finished(true) once the note was requested.
    Q_INVOKABLE void addGardenPhotoDirectly(qint64 gardenId, const QString &gardenName, bool fromHome = false);
    // A photo of the garden plant `gardenPlantId` of `garden`.
    Q_INVOKABLE void addGardenPlantPhoto(hortana::presentation::GardenHandle *garden, qint64 gardenPlantId);
    [[nodiscard]] QCoro::Task<bool> add(qint64 gardenId, QString gardenName, bool fromHome,
                                        std::optional<domain::GardenPlant> gardenPlant);

    // Where the file picker starts: the user's pictures.
    Q_INVOKABLE static QUrl picturesFolder();

    // The host's answers to sourceRequested() and pickRequested().
    Q_INVOKABLE void sourceChosen(int source);
    Q_INVOKABLE void imagePicked(const QString &path);

signals:
    void busyChanged();
    // Open the source dialog; answer with sourceChosen().
    void sourceRequested();
    // Open the picker for `source`; answer with imagePicked(), an empty path for none.
    void pickRequested(int source);
    void sourceAnswered();
    void imageAnswered();
    void finished(bool added);

private:
    void connectApp();
    QCoro::Task<std::optional<services::PhotoSource>> askSource();
    QCoro::Task<std::optional<QString>> askImage(services::PhotoSource source);
    QCoro::Task<> start(qint64 gardenId, QString gardenName, bool fromHome, std::optional<domain::GardenPlant> plant);

    services::GardenPhotoNoteService::Page m_page;
    bool m_busy = false;
    std::optional<services::PhotoSource> m_source;
    std::optional<QString> m_picked;
};

} // namespace hortana::presentation
