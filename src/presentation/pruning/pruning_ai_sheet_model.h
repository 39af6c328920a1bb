// The AI pruning advice sheet's state: a question about one garden plant, typed or dictated,
// sent with the coach's photo to the pruning advisor for Mossbits paid beforehand; the answer
// as Markdown with the proposed cuts, stored as a note with the photo and once more with the
// cuts drawn on it, as a task on a picked day, and copied. A paid answer is kept when the
// sheet closes before it arrives; a sheet closed while the payment runs gets it back.
#pragma once

#include "app/navigation/snack_bar_queue.h"
#include "application/garden/garden_state.h"
#include "application/note/note_state.h"
#include "domain/ai/ai_results.h"
#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}
namespace hortana::services {
class SpeechHelper;
class SpeechRecognizer;
struct PruningAdviceRequest;
}
namespace hortana::application {
class PruningCoachCubit;
}

namespace hortana::presentation {

class PruningAiSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenPlantId READ gardenPlantId WRITE setGardenPlantId NOTIFY contextChanged)
    Q_PROPERTY(QString photoPath READ photoPath WRITE setPhotoPath NOTIFY photoPathChanged)
    // An advice to show at once, in the advisor's answer form: "advice", "cuts" and
    // "best_cut_month"; set before anything else happens.
    Q_PROPERTY(QVariantMap initialResult READ initialResult WRITE setInitialResult NOTIFY resultChanged)
    // Width / height of the initial result's photo; undefined when unknown.
    Q_PROPERTY(QVariant initialAspect READ initialAspect WRITE setInitialAspect NOTIFY resultChanged)
    // The coach run (a PruningCoachCubit) that keeps every new answer, also one that
    // arrives after the sheet is gone, for as long as the run lives.
    Q_PROPERTY(QObject *coachRun READ coachRun WRITE setCoachRun NOTIFY coachRunChanged)
    Q_PROPERTY(bool hasContext READ hasContext NOTIFY contextChanged)
    Q_PROPERTY(QString question READ question WRITE setQuestion NOTIFY questionChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool imageLoading READ imageLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    // The advice as the sheet shows it: pictures as their alt text, table emoji in the emoji font.
    Q_PROPERTY(QString adviceMarkdown READ adviceMarkdown NOTIFY resultChanged)
    // {x, y, angle, title, reason} per cut, in the answer's order.
    Q_PROPERTY(QVariantList cuts READ cuts NOTIFY resultChanged)
    Q_PROPERTY(bool hasAspect READ hasAspect NOTIFY resultChanged)
    // 1 when unknown.
    Q_PROPERTY(double aspect READ aspect NOTIFY resultChanged)
    Q_PROPERTY(QUrl photoUrl READ photoUrl NOTIFY photoPathChanged)
    Q_PROPERTY(int textPrice READ textPrice CONSTANT)
    Q_PROPERTY(int imagePrice READ imagePrice CONSTANT)
    Q_PROPERTY(QString annotatedPath READ annotatedPath NOTIFY annotatedPathChanged)
    // The annotated photo's frame, to render into the PNG; the sheet sets it once laid out.
    Q_PROPERTY(QQuickItem *photoItem READ photoItem WRITE setPhotoItem NOTIFY photoItemChanged)

public:
    static constexpr double capturePixelRatio = 2.5;

    // Where the sheet's work goes; the app's services by default.
    struct Sources
    {
        std::shared_ptr<infrastructure::CloudService> cloud;
        // The advisor; the cloud function "pruning-advisor" when empty.
        std::function<QCoro::Task<domain::PruningAdviceResult>(services::PruningAdviceRequest)> advise;
        std::function<qint64()> textPrice;
        std::function<qint64()> imagePrice;
        // The signed-in user's balance as held on the device; 0 without a user.
        std::function<qint64()> balance;
        std::function<void()> refreshUser;
        std::function<application::GardenState()> gardens;
        std::function<void(application::NoteEvent)> sendNote;
        // The signed-in user's id; empty without one.
        std::function<QString()> userId;
        std::shared_ptr<services::SpeechRecognizer> speech;
        std::function<void(app::SnackBar)> show;
        domain::TextLookup texts;
        std::function<QString()> localeName;
        std::function<void(QVariantMap)> navigate;
        // The app's data folder, which holds the private folder of the annotated photos.
        QString dataDir;
        std::function<QDateTime()> now;
        std::shared_ptr<void> keepAlive;
    };

    explicit PruningAiSheetModel(QObject *parent = nullptr);
    ~PruningAiSheetModel() override;

    static void install(std::optional<Sources> sources);

    // The day a task is proposed for: the 1st of the best month, this year unless that day
    // has passed, then next year; `now` itself without a month from 1 to 12.
    [[nodiscard]] static QDateTime defaultTaskDate(std::optional<int> month, const QDateTime &now);
    // "\n\n**<heading>**\n" and "n. title — reason" per cut; empty without cuts.
    [[nodiscard]] static QString cutsMarkdown(const QList<domain::PruningCut> &cuts, const QString &heading);
    // Markdown whose pictures are replaced by their alt text: the advice loads nothing.
    [[nodiscard]] static QString withoutPictures(const QString &markdown);
    // Width / height of the picture in `bytes`; none when it does not decode or has no height.
    [[nodiscard]] static std::optional<double> decodeAspect(const QByteArray &bytes);

    [[nodiscard]] qint64 gardenPlantId() const { return m_gardenPlantId; }
    void setGardenPlantId(qint64 id);
    [[nodiscard]] QString photoPath() const { return m_photoPath; }
    void setPhotoPath(const QString &path);
    [[nodiscard]] QVariantMap initialResult() const;
    void setInitialResult(const QVariantMap &result);
    [[nodiscard]] QVariant initialAspect() const;
    void setInitialAspect(const QVariant &aspect);
    // The same for C++ callers.
    void setInitial(const std::optional<domain::PruningAdviceResult> &result, std::optional<double> aspect);
    [[nodiscard]] QObject *coachRun() const;
    void setCoachRun(QObject *run);
    [[nodiscard]] bool hasContext() const { return m_gardenPlant.has_value() && m_garden.has_value(); }
    [[nodiscard]] QString question() const { return m_question; }
    void setQuestion(const QString &question);
    [[nodiscard]] bool listening() const { return m_listening; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool imageLoading() const { return m_imageLoading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool hasResult() const { return m_result.has_value(); }
    [[nodiscard]] const std::optional<domain::PruningAdviceResult> &result() const { return m_result; }
    [[nodiscard]] QString adviceMarkdown() const;
    [[nodiscard]] QVariantList cuts() const;
    [[nodiscard]] bool hasAspect() const { return m_aspect.has_value(); }
    [[nodiscard]] double aspect() const { return m_aspect.value_or(1.0); }
    [[nodiscard]] QUrl photoUrl() const;
    [[nodiscard]] int textPrice() const { return int(m_textPrice); }
    [[nodiscard]] int imagePrice() const { return int(m_imagePrice); }
    [[nodiscard]] QString annotatedPath() const { return m_annotatedPath; }
    [[nodiscard]] QQuickItem *photoItem() const { return m_photoItem; }
    void setPhotoItem(QQuickItem *item);
    [[nodiscard]] bool noteSaved() const { return m_noteSaved; }
    [[nodiscard]] bool cutsNoteSaved() const { return m_cutsNoteSaved; }
    // A request runs, from its start to its refund or answer.
    [[nodiscard]] bool busy() const { return m_busy; }

    // The text request, or the picture request.
    Q_INVOKABLE void request(bool wantImage);
    Q_INVOKABLE void toggleMic();
    Q_INVOKABLE void copyAdvice();
    // Asks for the task's day (taskDateWanted); nothing without a signed-in user.
    Q_INVOKABLE void saveAsTask();
    // The day picked for the task.
    Q_INVOKABLE void saveTaskOn(const QDate &day);
    // The not-enough dialog's answer: going to earn closes the sheet and opens the achievements.
    Q_INVOKABLE void notEnoughAnswered(bool goEarn);
    // A link of the advice: only http(s) addresses open.
    Q_INVOKABLE void openLink(const QString &link);
    // The sheet is gone: nothing is shown any more.
    Q_INVOKABLE void close();

signals:
    void contextChanged();
    void photoPathChanged();
    void coachRunChanged();
    void questionChanged();
    void listeningChanged();
    void loadingChanged();
    void errorChanged();
    void resultChanged();
    void annotatedPathChanged();
    void photoItemChanged();
    void notEnoughMossbits(int balance, int price);
    void taskDateWanted(const QDate &initial, const QDate &first, const QDate &last);
    void closeRequested();

private:
    struct Run;
    friend QCoro::Task<> runPruningAdvice(QPointer<PruningAiSheetModel> self, bool wantImage);
    friend QCoro::Task<> initPruningSpeech(QPointer<PruningAiSheetModel> self);

    void findContext();
    void setListening(bool listening);
    void setLoading(bool text, bool image);
    void setError(const QString &error);
    void notice(const QString &key, const QString &argument = {}) const;
    [[nodiscard]] QString translated(const QString &key) const;
    [[nodiscard]] QString plantName() const;
    void startListening();
    void captureAnnotated(bool saveNote);
    void grabAnnotated(bool saveNote);
    void saveAnnotatedNote();
    // A note of the advice and its cut list with the annotated photo, a task when `dueDay`
    // is given; false without a signed-in user.
    bool sendNoteWithCuts(const QString &titleKey, std::optional<QDate> dueDay);
    [[nodiscard]] QDateTime now() const;

    Sources m_sources;
    qint64 m_textPrice = 0;
    qint64 m_imagePrice = 0;
    qint64 m_gardenPlantId = -1;
    std::optional<domain::GardenPlant> m_gardenPlant;
    std::optional<domain::Garden> m_garden;
    QString m_photoPath;
    QPointer<application::PruningCoachCubit> m_coachRun;
    QString m_question;
    // Shared with a running initialisation, which may outlive the sheet.
    std::shared_ptr<services::SpeechHelper> m_speech;
    bool m_speechInitialized = false;
    bool m_listening = false;
    bool m_loading = false;
    bool m_imageLoading = false;
    bool m_busy = false;
    QString m_error;
    std::optional<domain::PruningAdviceResult> m_result;
    std::optional<double> m_aspect;
    bool m_noteSaved = false;
    bool m_cutsNoteSaved = false;
    QString m_annotatedPath;
    QPointer<QQuickItem> m_photoItem;
    // A capture asked for before the photo was laid out: none, or whether it stores the note.
    std::optional<bool> m_pendingCapture;
    bool m_grabbing = false;
    bool m_closed = false;
};

} // namespace hortana::presentation
