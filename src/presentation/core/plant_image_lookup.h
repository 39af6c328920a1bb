// A catalogue plant's image for QML, through the persistent plant image cache.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QSize>
#include <QUrl>

namespace hortana::presentation {

class PlantImageLookup : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(qint64 plantId READ plantId WRITE setPlantId NOTIFY requestChanged)
    // The plant's priority image address.
    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl NOTIFY requestChanged)
    // "pending", "ready" (a file) or "none".
    Q_PROPERTY(QString status READ status NOTIFY resultChanged)
    Q_PROPERTY(QUrl file READ file NOTIFY resultChanged)

public:
    explicit PlantImageLookup(QObject *parent = nullptr);

    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    void setPlantId(qint64 id);
    [[nodiscard]] QString imageUrl() const { return m_imageUrl; }
    void setImageUrl(const QString &url);
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QUrl file() const { return m_file; }

    // The decode size of a box: {width, 0} when it is at least as wide as high, else
    // {0, height}; each the drawn size times the ratio, capped at 1024 (0: full size).
    Q_INVOKABLE QSize decodeSize(double width, double height, double pixelRatio) const;

    void apply(int generation, const QString &status, const QUrl &file);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void requestChanged();
    void resultChanged();

private:
    void start();
    void show(const QString &status, const QUrl &file);

    qint64 m_plantId = 0;
    QString m_imageUrl;
    QString m_status = QStringLiteral("pending");
    QUrl m_file;
    int m_generation = 0;
    bool m_scheduled = false;
    bool m_complete = false;
};

} // namespace hortana::presentation
