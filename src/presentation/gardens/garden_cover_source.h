// The picture of a garden's cover for its card: a web, file or asset address as it is,
// a stored note-photo path through a signed address (the bucket is private).
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenCoverSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    // What the card shows: empty while signing, for no cover, or when it cannot be signed.
    Q_PROPERTY(QString source READ source NOTIFY sourceChanged)

public:
    static constexpr int signedSeconds = 3600;
    // A signed address of a stored note-photo path; throws when it cannot be signed.
    using Sign = std::function<QCoro::Task<QString>(QString path)>;

    explicit GardenCoverSource(QObject *parent = nullptr);
    // A test scene's signing; none: the app's cloud again.
    static void install(std::optional<Sign> sign);

    [[nodiscard]] QString path() const { return m_path; }
    // The same path keeps the lookup in hand; another starts a new one.
    void setPath(const QString &path);
    [[nodiscard]] QString source() const { return m_source; }

signals:
    void pathChanged();
    void sourceChanged();

private:
    void apply(int generation, const QString &source);
    friend QCoro::Task<> signCover(QPointer<GardenCoverSource> self, Sign sign, int generation, QString path);

    Sign m_sign;
    QString m_path;
    QString m_source;
    int m_generation = 0;
};

} // namespace hortana::presentation
