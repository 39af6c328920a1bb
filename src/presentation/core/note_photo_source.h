// The picture of one note photo for QML: resolves its id to the device copy,
// a signed cloud address or the placeholder.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace hortana::presentation {

class NotePhotoSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString photoId READ photoId WRITE setPhotoId NOTIFY photoIdChanged)
    // "pending" while resolving, then "local", "remote" or "placeholder".
    Q_PROPERTY(QString kind READ kind NOTIFY resolvedChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY resolvedChanged)

public:
    explicit NotePhotoSource(QObject *parent = nullptr);

    [[nodiscard]] QString photoId() const { return m_photoId; }
    // The same id keeps the resolution in hand; another starts a new one.
    void setPhotoId(const QString &photoId);
    [[nodiscard]] QString kind() const { return m_kind; }
    [[nodiscard]] QUrl source() const { return m_source; }

    // Called by the resolution: applies only to the latest one asked for.
    void apply(int generation, const QString &kind, const QUrl &source);

Q_SIGNALS:
    void photoIdChanged();
    void resolvedChanged();

private:
    QString m_photoId;
    QString m_kind = QStringLiteral("pending");
    QUrl m_source;
    int m_generation = 0;
};

} // namespace hortana::presentation
