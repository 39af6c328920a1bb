// The photo identification screen's state and steps: the picked photos with the plant part
// each shows, the submission with its rotating status, the answer's results, adding one of
// them through the add-to-garden sheet, and the photos offered to the plant's image
// collection once the chosen species was added to a garden.
#pragma once

#include "presentation/add_plants/plant_identification_backend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class PlantIdentifierScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {path, url, organ} in the order picked.
    Q_PROPERTY(QVariantList images READ images NOTIFY imagesChanged)
    Q_PROPERTY(int count READ count NOTIFY imagesChanged)
    // The organ choice: {labelKey, value}.
    Q_PROPERTY(QVariantList organs READ organs CONSTANT)
    Q_PROPERTY(bool showUpload READ showUpload NOTIFY showUploadChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)
    Q_PROPERTY(int statusIndex READ statusIndex NOTIFY statusChanged)
    Q_PROPERTY(QString statusKey READ statusKey NOTIFY statusChanged)
    // True while an answer is shown; its "topResults" maps (none when missing).
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectedNameChanged)

public:
    static constexpr int statusTickMs = 2500;
    static constexpr int lastStatus = 3;

    explicit PlantIdentifierScreenModel(QObject *parent = nullptr);
    ~PlantIdentifierScreenModel() override;

    [[nodiscard]] QVariantList images() const;
    [[nodiscard]] int count() const { return int(m_images.size()); }
    [[nodiscard]] static QVariantList organs();
    [[nodiscard]] bool showUpload() const { return m_showUpload; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool adding() const { return m_adding; }
    [[nodiscard]] int statusIndex() const { return m_statusIndex; }
    [[nodiscard]] QString statusKey() const { return u"tIDENTIFY_STATUS_%1"_qs.arg(m_statusIndex + 1); }
    [[nodiscard]] bool hasResults() const { return m_hasResults; }
    [[nodiscard]] QVariantList results() const { return m_results; }
    [[nodiscard]] QString selectedName() const { return m_selectedName; }
    // Whether a contribution waits for the chosen plant to be added.
    [[nodiscard]] bool contributionArmed() const { return bool(m_contribution); }

    // The answer's "topResults" as maps, in order; anything that is no list gives none and
    // entries that are no maps are left out.
    [[nodiscard]] static QVariantList topResultsOf(const domain::Json &answer);

    // Appends picked files (paths or file addresses), each showing a flower.
    Q_INVOKABLE void addPicked(const QVariantList &files);
    // A picker's failure, shown as "Gallery access error: …" or "Camera error: …".
    Q_INVOKABLE void pickFailed(const QString &source, const QString &error);
    // An empty or unknown organ is ignored.
    Q_INVOKABLE void setOrgan(int index, const QString &organ);
    Q_INVOKABLE void removeAt(int index);
    // One submission at a time, of the photos and organs as they are now.
    Q_INVOKABLE void submit();
    // Back to picking with the same photos; the answer goes.
    Q_INVOKABLE void newIdentification();
    // A result card's "Add plant to garden": the catalogue plant, then the sheet.
    Q_INVOKABLE void addPlant(const QString &scientificName);
    // The screen is gone: nothing changes on it any more and no contribution waits.
    Q_INVOKABLE void close();

signals:
    void imagesChanged();
    void showUploadChanged();
    void loadingChanged();
    void addingChanged();
    void statusChanged();
    void resultsChanged();
    void selectedNameChanged();
    // The sheet that adds `plant` (its map form) to one of the user's gardens.
    void addToGardenRequested(const QVariant &plant);
    // An answer arrived: its cards may be scrolled into view.
    void resultsShown();

private:
    struct Image
    {
        QString path;
        QString organ;
        bool readable = true;
    };
    friend QCoro::Task<> runSubmission(QPointer<PlantIdentifierScreenModel> self, PlantIdentificationBackend backend,
                                       QList<Image> images, QString userId);
    friend QCoro::Task<> runAdd(QPointer<PlantIdentifierScreenModel> self, PlantIdentificationBackend backend,
                                QString name);

    void show(const QString &text);
    void setLoading(bool loading);
    void setAdding(bool adding);
    void setResults(bool has, QVariantList results);
    void startStatusRotation();
    void stopStatusRotation();
    void statusTick();
    void armContribution();
    void disarmContribution();

    PlantIdentificationBackend m_backend;
    QList<Image> m_images;
    bool m_showUpload = true;
    bool m_loading = false;
    bool m_adding = false;
    bool m_closed = false;
    int m_statusIndex = 0;
    int m_statusTicket = 0;
    bool m_hasResults = false;
    QVariantList m_results;
    QString m_selectedName;
    QMetaObject::Connection m_contribution;
};

} // namespace hortana::presentation
