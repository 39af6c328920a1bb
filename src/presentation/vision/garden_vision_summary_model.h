// The vision summary on the garden page: what it shows of a stored vision row, the way back
// into the questionnaire, the consultant's page, and the vision sent to the consultant as a
// direct message that points at the garden, followed by the request for the automatic reply.
#pragma once

#include "domain/vision/vision_summary.h"
#include "presentation/vision/vision_tile_backend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class GardenVisionSummaryModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenIdChanged)
    // The vision row as read, key to value.
    Q_PROPERTY(QVariantMap row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(QString visionText READ visionText NOTIFY rowChanged)
    Q_PROPERTY(QStringList existingElements READ existingElements NOTIFY rowChanged)
    Q_PROPERTY(QStringList desiredElements READ desiredElements NOTIFY rowChanged)
    // [{label, value}] under the chart labels, in the row's order; a missing weight is 0.
    Q_PROPERTY(QVariantList weights READ weights NOTIFY rowChanged)
    // The three appearance sentences and the two time sentences, in the current language.
    Q_PROPERTY(QStringList scaleSentences READ scaleSentences NOTIFY rowChanged)
    Q_PROPERTY(QStringList timeSentences READ timeSentences NOTIFY rowChanged)

public:
    explicit GardenVisionSummaryModel(QObject *parent = nullptr);

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 gardenId);
    [[nodiscard]] QVariantMap row() const { return m_row; }
    void setRow(const QVariantMap &row);
    [[nodiscard]] const domain::VisionSummary &summary() const { return m_summary; }
    [[nodiscard]] QString visionText() const { return m_summary.vision; }
    [[nodiscard]] QStringList existingElements() const { return m_summary.existingElements; }
    [[nodiscard]] QStringList desiredElements() const { return m_summary.desiredElements; }
    [[nodiscard]] QVariantList weights() const;
    [[nodiscard]] QStringList scaleSentences() const;
    [[nodiscard]] QStringList timeSentences() const;

    // Opens the questionnaire for the signed-in user; signed out, nothing.
    Q_INVOKABLE void edit();
    // Sends the vision to the support account and asks for its reply; signed out, nothing.
    Q_INVOKABLE void send();
    // Opens the consultant's page.
    Q_INVOKABLE void openConsultantPage();

signals:
    void gardenIdChanged();
    void rowChanged();
    // The message is stored (the reply may still have failed).
    void sent();

private:
    friend QCoro::Task<> sendGardenVision(QPointer<GardenVisionSummaryModel> self,
                                          std::shared_ptr<const VisionTileBackend> backend, QString userId,
                                          QString supportId, qint64 gardenId, QString content);

    std::shared_ptr<const VisionTileBackend> m_backend;
    qint64 m_gardenId = 0;
    QVariantMap m_row;
    domain::VisionSummary m_summary;
};

} // namespace hortana::presentation
