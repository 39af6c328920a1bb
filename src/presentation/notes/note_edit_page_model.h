// The note edit page's state and steps: a new note or an edited one with its title and
// Markdown text, its garden, its photos and its optional task, checked and handed to the
// note bloc, which stores it; the page closes once the bloc reports success.
#pragma once

#include "app/navigation/scheduler.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/text_lookup.h"
#include "domain/note/note.h"
#include "presentation/core/app_state_access.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class NoteEditPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's arguments: noteToEdit, initialGardenId, initialGardenPlantId,
    // initialGardenanimalId, gardenname, gpnamelatin, gpnamevariant, forceTask, filter.
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY argumentsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(bool processingImage READ processingImage NOTIFY busyChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool isTask READ isTask NOTIFY taskChanged)
    // Local times; invalid for none.
    Q_PROPERTY(QDateTime dueDate READ dueDate NOTIFY taskChanged)
    Q_PROPERTY(QDateTime reminderDate READ reminderDate NOTIFY taskChanged)
    // The position in none, daily, weekly, biweekly, monthly, yearly.
    Q_PROPERTY(int repeatIndex READ repeatIndex WRITE setRepeatIndex NOTIFY taskChanged)
    Q_PROPERTY(bool done READ done WRITE setDone NOTIFY taskChanged)
    // The edited note had a task when the page opened: the done box shows.
    Q_PROPERTY(bool hadTask READ hadTask NOTIFY argumentsChanged)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setPublic NOTIFY publicChanged)
    // The translation key of the title's rule, shown once the form was checked; empty when valid.
    Q_PROPERTY(QString titleError READ titleError NOTIFY titleErrorChanged)
    // Each {id, hasPath}, in the note's order.
    Q_PROPERTY(QVariantList existingPhotos READ existingPhotos NOTIFY photosChanged)
    // The ids of the existing photos marked for deletion.
    Q_PROPERTY(QStringList markedPhotos READ markedPhotos NOTIFY markedChanged)
    // Null until the page asks to close; then the result it closes with.
    Q_PROPERTY(QVariant closeResult READ closeResult NOTIFY closeRequested)
    // Local file addresses in the order added.
    Q_PROPERTY(QStringList newPhotos READ newPhotos NOTIFY photosChanged)
    Q_PROPERTY(QString selectedGardenId READ selectedGardenId NOTIFY gardenRowChanged)
    // {kind: "loading" | "none" | "choose" | "linked" | "failure" | "waiting", gardens: [{id, name}], text}.
    Q_PROPERTY(QVariantMap gardenRow READ gardenRow NOTIFY gardenRowChanged)

public:
    // The date pickers reach 1,825 days before and after now.
    static constexpr qint64 pickerReachSeconds = 157'680'000;
    static constexpr int closeDelayMs = 300;

    // Where the page's work goes; the app's services by default.
    struct Sources
    {
        NoteBlocAccess notes;
        std::function<void(application::NoteEvent)> sendNote;
        GardenBlocAccess gardens;
        // The signed-in user of the cloud session; empty without one.
        std::function<QString()> userId;
        // Shows the message when offline and answers false.
        std::function<bool(const QString &message)> requireOnline;
        std::function<void(app::SnackBar)> show;
        domain::TextLookup texts;
        std::function<QString()> localeName;
        // A compressed copy of the picture at the path; none when it cannot be made.
        std::function<QCoro::Task<std::optional<QString>>(QString path)> compress;
        std::shared_ptr<app::Scheduler> scheduler;
        std::function<QDateTime()> now;
    };

    explicit NoteEditPageModel(QObject *parent = nullptr);
    ~NoteEditPageModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QVariantMap arguments() const { return m_arguments; }
    void setArguments(const QVariantMap &arguments);
    [[nodiscard]] bool editing() const { return m_edited.has_value(); }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] bool processingImage() const { return m_processingImage; }
    [[nodiscard]] bool busy() const { return m_saving || m_processingImage; }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString content() const { return m_content; }
    void setContent(const QString &content);
    [[nodiscard]] bool isTask() const { return m_isTask; }
    [[nodiscard]] QDateTime dueDate() const { return m_dueDate; }
    [[nodiscard]] QDateTime reminderDate() const { return m_reminderDate; }
    [[nodiscard]] int repeatIndex() const;
    void setRepeatIndex(int index);
    [[nodiscard]] bool done() const { return m_done; }
    void setDone(bool done);
    [[nodiscard]] bool hadTask() const { return m_edited && m_edited->task.has_value(); }
    [[nodiscard]] bool isPublic() const { return m_isPublic; }
    void setPublic(bool isPublic);
    [[nodiscard]] QString titleError() const;
    [[nodiscard]] QVariantList existingPhotos() const;
    [[nodiscard]] QStringList newPhotos() const { return m_newPhotos; }
    [[nodiscard]] QStringList markedPhotos() const;
    [[nodiscard]] QVariant closeResult() const { return m_closeResult ? QVariant(*m_closeResult) : QVariant(); }
    [[nodiscard]] QString selectedGardenId() const { return m_gardenId.value_or(QString()); }
    [[nodiscard]] QVariantMap gardenRow() const;

    // The note as it would be sent now, and what goes with it (for the save and its tests).
    [[nodiscard]] domain::Note draftNote(const QString &userId) const;

    // The start check, once the first frame is up: without a garden the page needs the cloud.
    Q_INVOKABLE void start();
    Q_INVOKABLE void save();
    Q_INVOKABLE void setTask(bool on);
    // The picked day and time as local time, seconds zero.
    Q_INVOKABLE void setDate(bool due, const QDate &day, int hour, int minute);
    Q_INVOKABLE void clearDueDate();
    Q_INVOKABLE void clearReminder();
    // {from, to, start}: the picker's first and last day and where it starts for that date.
    Q_INVOKABLE QVariantMap pickerRange(bool due) const;
    // "14.3.2026 09:30" in the page's locale.
    Q_INVOKABLE QString formatDateTime(const QDateTime &time) const;
    // The repeat intervals' names in their order.
    Q_INVOKABLE QStringList repeatNames() const;
    Q_INVOKABLE void chooseGarden(const QString &gardenId);
    // A photo from the picker (a path or a file address): compressed, then added.
    Q_INVOKABLE void imagePicked(const QString &path);
    Q_INVOKABLE void pickFailed(const QString &source, const QString &error);
    Q_INVOKABLE void removeNewPhoto(int index);
    Q_INVOKABLE void markPhoto(const QString &photoId);
    Q_INVOKABLE void unmarkPhoto(const QString &photoId);
    // Dictated text after an empty line; emits contentReplaced with the cursor at the end.
    Q_INVOKABLE void appendDictation(const QString &text);
    // The page is gone: nothing is shown or sent any more.
    Q_INVOKABLE void close();

signals:
    void argumentsChanged();
    void readyChanged();
    void busyChanged();
    void titleChanged();
    void contentChanged();
    void taskChanged();
    void publicChanged();
    void titleErrorChanged();
    void photosChanged();
    void markedChanged();
    void gardenRowChanged();
    // The content was replaced from here; the field puts its cursor at `cursor`.
    void contentReplaced(int cursor);
    // The page closes itself with `result`.
    void closeRequested(bool result);

private:
    friend QCoro::Task<> runCompress(QPointer<NoteEditPageModel> self, QString path);

    void requestClose(bool result);

    void notice(const QString &text, app::SnackBar::Tone tone, int durationMs = 4000) const;
    [[nodiscard]] QString tr(const QString &key, const QVariantMap &args = {}) const;
    void setSaving(bool saving);
    void onNoteState();
    [[nodiscard]] bool validate();

    Sources m_sources;
    QVariantMap m_arguments;
    std::optional<domain::Note> m_edited;
    std::optional<QString> m_gardenId;
    std::optional<QString> m_gardenPlantId;
    QString m_title;
    QString m_content;
    bool m_isTask = false;
    QDateTime m_dueDate;
    QDateTime m_reminderDate;
    domain::RepeatInterval m_repeat = domain::RepeatInterval::none;
    bool m_done = false;
    bool m_isPublic = true;
    QList<domain::NotePhoto> m_photos;
    QSet<QString> m_marked;
    QStringList m_newPhotos;
    bool m_ready = false;
    bool m_started = false;
    bool m_saving = false;
    bool m_processingImage = false;
    bool m_checked = false;
    bool m_closed = false;
    bool m_closing = false;
    std::optional<bool> m_closeResult;
};

} // namespace hortana::presentation
