// The notes or tasks page's working copy of the user's notes as a list model: filtered by
// tab and debounced search, pinned first then newest, each row with its chips and date
// line; the state that stands in for the list (loading, error, empty), the refresh with its
// spinner, pinning, and deleting with an undo that sends the delete only once the undo
// offer has ended.
#pragma once

#include "app/navigation/scheduler.h"
#include "app/navigation/snack_bar_queue.h"
#include "domain/core/text_lookup.h"
#include "domain/note/note.h"
#include "presentation/core/app_state_access.h"
#include "presentation/notes/note_list_rules.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class NotesListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // False: the notes page (notes without a task); true: the tasks page.
    Q_PROPERTY(bool tasks READ tasks WRITE setTasks NOTIFY tasksChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    // The field's text; it filters 300 ms after the last change, trimmed.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // "loading", "error", "empty" or "list".
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
    // {title, subtitle, icon} of the notes page's empty view.
    Q_PROPERTY(QVariantMap emptyTexts READ emptyTexts NOTIFY viewChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // The page is the one shown: only then does it show the note bloc's messages.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // The tasks page's filtered tasks by garden: [{gardenId, title, open, total, gardenTasks:
    // [row], plants: [{name, open, total, tasks: [row]}]}], a row as the model's "note" role.
    Q_PROPERTY(QVariantList taskGroups READ taskGroups NOTIFY viewChanged)
    // The care plants of the gardens' current phases: {plantCount, gardenCount, gardens:
    // [{name, color, plants: [garden plant map forms]}]}.
    Q_PROPERTY(QVariantMap seasonCare READ seasonCare NOTIFY gardensChanged)

public:
    static constexpr int debounceMs = 300;
    static constexpr int undoMs = 3000;
    static constexpr int refreshCapMs = 10000;

    enum Role { NoteRole = Qt::UserRole + 1, LabelsRole, DateLineRole, IdRole };

    // Where the model's work goes; the app's services by default.
    struct Sources
    {
        NoteBlocAccess notes;
        std::function<void(application::NoteEvent)> sendNote;
        // Calls the function whenever a load has run to its end, while `context` lives.
        std::function<QMetaObject::Connection(QObject *context, std::function<void()>)> onLoadFinished;
        GardenBlocAccess gardens;
        std::shared_ptr<app::SnackBarQueue> snackBars;
        domain::TextLookup texts;
        std::function<QString()> localeName;
        std::shared_ptr<app::Scheduler> scheduler;
        std::function<QDateTime()> now;
    };

    explicit NotesListModel(QObject *parent = nullptr);
    // A delete still waiting for its undo offer to end is sent now.
    ~NotesListModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] bool tasks() const { return m_kind == notelist::ListKind::tasks; }
    void setTasks(bool tasks);
    [[nodiscard]] int tab() const { return m_tab; }
    void setTab(int tab);
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] QString query() const { return m_query; }
    [[nodiscard]] QString view() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] QVariantMap emptyTexts() const;
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] QVariantList taskGroups() const;
    [[nodiscard]] QVariantMap seasonCare() const;

    // The notes page's empty view for a committed query and a tab.
    [[nodiscard]] static QVariantMap emptyTextsFor(const QString &query, int tab);

    // The first load, once the page shows.
    Q_INVOKABLE void load();
    // A load with the spinner, which ends with the load, at the latest after 10 s.
    Q_INVOKABLE void refresh();
    // After the confirmation: out of the list at once, into the cloud once the undo is not taken.
    Q_INVOKABLE void deleteNote(const QString &id);
    Q_INVOKABLE void togglePin(const QString &id);
    // A new row for the note in place of the one swiped and put back: the toolkit's swipe row,
    // once it has swiped, overflows its stack on the next press.
    Q_INVOKABLE void renewRow(const QString &id);
    // The note as the detail page's route takes it; empty for an unknown id.
    Q_INVOKABLE QVariantMap noteArgument(const QString &id) const;
    // The first loaded garden's name, as a new note's garden; empty without a garden list.
    Q_INVOKABLE QString defaultGardenName() const;

signals:
    void tasksChanged();
    void tabChanged();
    void searchTextChanged();
    void queryChanged();
    void viewChanged();
    void refreshingChanged();
    void activeChanged();
    void gardensChanged();

private:
    void onNoteState();
    void rebuild();
    void commitQuery();
    void endRefresh(int generation);
    void commitDelete(const QString &id);
    void undoDelete(const QString &id);
    void takeWorkingCopy(const QList<domain::Note> &notes);
    void showMessage(app::SnackBar bar);
    [[nodiscard]] QString tr(const QString &key) const;
    [[nodiscard]] services::LoadedGardens loadedGardens() const;
    [[nodiscard]] QVariantMap rowOf(const domain::Note &note) const;

    Sources m_sources;
    notelist::ListKind m_kind = notelist::ListKind::notes;
    int m_tab = 0;
    QString m_searchText;
    QString m_query;
    int m_debounce = 0;
    // None until the first list arrives.
    std::optional<QList<domain::Note>> m_working;
    // Deleted from the list, their delete not yet sent.
    QList<domain::Note> m_pendingDeletes;
    QList<domain::Note> m_shown;
    QList<QVariantMap> m_rows;
    bool m_refreshing = false;
    int m_refreshGeneration = 0;
    int m_refreshCap = 0;
    // The refresh waits for a state after its load request that is not a loading one.
    bool m_awaitingState = false;
    bool m_active = true;
    bool m_undoShown = false;
    // The undo offer's text and action as shown, to know it again when the page goes.
    QString m_undoText;
    QString m_undoLabel;
    QMetaObject::Connection m_noteConnection;
    QMetaObject::Connection m_loadConnection;
    QMetaObject::Connection m_gardenConnection;
};

} // namespace hortana::presentation
