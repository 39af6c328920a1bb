// The note detail page's state and steps: the note shown (followed through the note bloc),
// whether the signed-in user owns it, the collapsible text, the task lines, the photos, the
// card of what the note is linked to, and the owner's changes, sent as note bloc events.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "application/search/observer_bloc.h"
#include "domain/core/text_lookup.h"
#include "domain/note/note.h"
#include "presentation/core/app_state_access.h"
#include "services/photos/photo_storage_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class NoteDetailPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's arguments: note (the whole note), filter.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY noteChanged)
    // The note shown, in the form the routes carry (application::noteToVariant).
    Q_PROPERTY(QVariantMap note READ note NOTIFY noteChanged)
    Q_PROPERTY(QString title READ title NOTIFY noteChanged)
    // The note's text without emoji and line-start blanks, as the Markdown block shows it.
    Q_PROPERTY(QString text READ text NOTIFY noteChanged)
    Q_PROPERTY(bool longText READ longText NOTIFY noteChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool owner READ owner NOTIFY noteChanged)
    Q_PROPERTY(bool taskBusy READ taskBusy NOTIFY taskBusyChanged)
    Q_PROPERTY(bool hasTask READ hasTask NOTIFY noteChanged)
    Q_PROPERTY(bool taskDone READ taskDone NOTIFY noteChanged)
    // Each {icon, text}: due date, reminder and repetition, those the task has.
    Q_PROPERTY(QVariantList taskLines READ taskLines NOTIFY noteChanged)
    // Each {id, path, subtitle} in the note's order.
    Q_PROPERTY(QVariantList photos READ photos NOTIFY noteChanged)
    Q_PROPERTY(bool noPhotosHint READ noPhotosHint NOTIFY noteChanged)
    // {kind: "none" | "loading" | "notFound" | "gardenPlant" | "garden" | "plant", icon, title,
    //  subtitle, trailing, route, args}.
    Q_PROPERTY(QVariantMap link READ link NOTIFY linkChanged)
    // Whether the page has a printer to hand the note to.
    Q_PROPERTY(bool canPrint READ canPrint CONSTANT)
    Q_PROPERTY(QString createdLine READ createdLine NOTIFY noteChanged)
    // Empty unless the note was changed after it was made.
    Q_PROPERTY(QString editedLine READ editedLine NOTIFY noteChanged)

public:
    static constexpr int longTextCharacters = 150;
    static constexpr int longTextLines = 4;
    static constexpr auto photoBucket = "note-photo";
    static constexpr int signedUrlSeconds = 3600;

    // Where the page's work goes; the app's services by default.
    struct Sources
    {
        NoteBlocAccess notes;
        std::function<void(application::NoteEvent)> sendNote;
        GardenBlocAccess gardens;
        std::function<application::ObserverState()> plants;
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onPlants;
        // The signed-in user of the cloud session; empty without one.
        std::function<QString()> userId;
        std::function<void(app::SnackBar)> show;
        domain::TextLookup texts;
        std::function<QString()> localeName;
        // A signed address of a stored note photo; empty when it cannot be signed.
        std::function<QCoro::Task<QString>(QString storagePath)> signPhoto;
        // Hands the title and the print body to the printer.
        std::function<void(QString title, QString body)> print;
        // Where the originals of added photos are kept.
        std::shared_ptr<services::PhotoStorageService> storage;
    };

    explicit NoteDetailPageModel(QObject *parent = nullptr);
    ~NoteDetailPageModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    [[nodiscard]] QVariantMap note() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool longText() const { return isLongText(text()); }
    [[nodiscard]] bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    [[nodiscard]] bool owner() const;
    [[nodiscard]] bool taskBusy() const { return m_taskBusy; }
    [[nodiscard]] bool hasTask() const { return m_note && m_note->task; }
    [[nodiscard]] bool taskDone() const { return hasTask() && m_note->task->isDone; }
    [[nodiscard]] QVariantList taskLines() const;
    [[nodiscard]] QVariantList photos() const;
    [[nodiscard]] bool noPhotosHint() const;
    [[nodiscard]] QVariantMap link() const;
    [[nodiscard]] bool canPrint() const { return bool(m_sources.print); }
    [[nodiscard]] QString createdLine() const;
    [[nodiscard]] QString editedLine() const;

    // More than 150 characters or more than three line breaks.
    [[nodiscard]] static bool isLongText(const QString &text);
    // The plain text a printed note shows: heading marks, stars and backticks gone, dash items
    // as "- item", arrows, check marks and other symbols removed, blanks merged, trimmed.
    [[nodiscard]] static QString stripMarkdown(const QString &text);
    // Title and text that are not blank, joined by an empty line, without emoji; marks kept.
    [[nodiscard]] static QString copyText(const std::optional<QString> &title, const std::optional<QString> &text);
    // Whether a link of a note's text may be opened: web addresses only.
    [[nodiscard]] static bool isOpenableLink(const QString &target);

    Q_INVOKABLE void copyAll();
    Q_INVOKABLE void print();
    // The owner confirmed the deletion.
    Q_INVOKABLE void deleteConfirmed();
    Q_INVOKABLE void setTaskDone(bool done);
    // The owner confirmed the photo's deletion.
    Q_INVOKABLE void deletePhoto(const QString &photoId);
    // NoteEditRoute's arguments for the note as it is now.
    Q_INVOKABLE QVariantMap editArguments() const;
    // A tapped link of the text: opened in the browser when it is a web address.
    Q_INVOKABLE void openLink(const QString &target);
    // The owner picked a picture (a path or a file address) to add to the note.
    Q_INVOKABLE void photoPicked(const QString &path);
    // Signs the photo's stored address; photoSigned answers.
    Q_INVOKABLE void signPhoto(const QString &photoId);
    // The page is gone: nothing is shown or sent any more.
    Q_INVOKABLE void close();

signals:
    void noteChanged();
    void expandedChanged();
    void taskBusyChanged();
    void linkChanged();
    // The note is no longer in the bloc's list: the page closes itself when it is on top.
    void closeRequested();
    // The address the enlarged view loads; empty when the photo could not be signed.
    void photoSigned(const QString &photoId, const QString &url);

private:
    friend QCoro::Task<> runSign(QPointer<NoteDetailPageModel> self, QString photoId, QString path);
    friend QCoro::Task<> runAddPhoto(QPointer<NoteDetailPageModel> self, QString path);

    void onNoteState();
    void setTaskBusy(bool busy);
    void notice(const QString &text, app::SnackBar::Tone tone, const QString &background = {}) const;
    [[nodiscard]] QString tr(const QString &key, const QVariantMap &args = {}) const;
    [[nodiscard]] QString localeName() const;
    [[nodiscard]] QString when(const QDateTime &time) const;
    [[nodiscard]] QVariantMap gardenPlantLink(qint64 gardenId, qint64 gardenPlantId) const;
    [[nodiscard]] QVariantMap gardenLink(qint64 gardenId) const;
    [[nodiscard]] QVariantMap plantLink(qint64 plantId) const;

    Sources m_sources;
    QVariantMap m_arguments;
    std::optional<domain::Note> m_note;
    QString m_userId;
    bool m_expanded = false;
    bool m_taskBusy = false;
    bool m_addingPhoto = false;
    bool m_closed = false;
};

} // namespace hortana::presentation
