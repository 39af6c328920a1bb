// The batch run of the "plant-photo" function: test runs that only search, real runs that
// store and resume where the last one stopped, with running totals, examples and errors.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

namespace hortana::presentation {

class PlantPhotoFetchModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool testRun READ testRun WRITE setTestRun NOTIFY changed)
    // "public" or "all".
    Q_PROPERTY(QString licenceMode READ licenceMode WRITE setLicenceMode NOTIFY changed)
    Q_PROPERTY(qint64 resumeId READ resumeId NOTIFY changed)
    // -1 until counted.
    Q_PROPERTY(int missingCount READ missingCount NOTIFY changed)
    Q_PROPERTY(int processed READ processed NOTIFY changed)
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY changed)
    Q_PROPERTY(QStringList examples READ examples NOTIFY changed)
    Q_PROPERTY(QStringList errors READ errors NOTIFY changed)
    // "Fehler (n)" or "Fehler (letzte 25 von n)".
    Q_PROPERTY(QString errorHeading READ errorHeading NOTIFY changed)

public:
    explicit PlantPhotoFetchModel(QObject *parent = nullptr);

    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool testRun() const { return m_testRun; }
    void setTestRun(bool value);
    [[nodiscard]] QString licenceMode() const { return m_licenceMode; }
    void setLicenceMode(const QString &mode);
    [[nodiscard]] qint64 resumeId() const { return m_resumeId; }
    [[nodiscard]] int missingCount() const { return m_missingCount; }
    [[nodiscard]] int processed() const { return m_processed; }
    [[nodiscard]] QVariantMap totals() const { return m_totals; }
    [[nodiscard]] QStringList examples() const { return m_examples; }
    [[nodiscard]] QStringList errors() const { return m_errors; }
    [[nodiscard]] QString errorHeading() const;

    Q_INVOKABLE void loadMissingCount();
    Q_INVOKABLE void run();
    // The batch in flight completes and is applied first.
    Q_INVOKABLE void stop() { m_stopRequested = true; }
    // "Von vorn": the next real run starts at the beginning.
    Q_INVOKABLE void restart();

signals:
    void changed();

private:
    friend class PlantPhotoFetchRun;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_testRun = true;
    QString m_licenceMode = QStringLiteral("public");
    qint64 m_resumeId = 0;
    int m_missingCount = -1;
    int m_processed = 0;
    QVariantMap m_totals;
    QStringList m_examples;
    QStringList m_errors;
};

} // namespace hortana::presentation
