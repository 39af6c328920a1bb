// The overlay of a dashboard carousel's plant card: open or closed, actions or the plant's
// attribute icons, closed by itself 10 s after opening, on the app's scheduler so that a
// scene can run it on a fake clock.
#pragma once

#include "app/navigation/scheduler.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

namespace hortana::presentation {

class InteractivePlantCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The catalogue plant's map.
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    Q_PROPERTY(qint64 plantId READ plantId NOTIFY plantChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY plantChanged)
    // The information layer's pictures and the height text ("2.5", "3").
    Q_PROPERTY(QString shadeImage READ shadeImage NOTIFY plantChanged)
    Q_PROPERTY(QString pollinationImage READ pollinationImage NOTIFY plantChanged)
    Q_PROPERTY(QString growRateImage READ growRateImage NOTIFY plantChanged)
    Q_PROPERTY(QString heightText READ heightText NOTIFY plantChanged)
    Q_PROPERTY(bool overlayOpen READ overlayOpen NOTIFY overlayChanged)
    Q_PROPERTY(bool infoShown READ infoShown NOTIFY overlayChanged)
    Q_PROPERTY(bool closePending READ closePending NOTIFY overlayChanged)

public:
    static constexpr int autoCloseMs = 10000;

    explicit InteractivePlantCardState(QObject *parent = nullptr);
    // Leaves without calling back: a card gone from the screen tells its row nothing more.
    ~InteractivePlantCardState() override;

    // A test scene's scheduler; none: Qt's timers.
    static void install(std::shared_ptr<app::Scheduler> scheduler);

    [[nodiscard]] QVariant plant() const { return m_plant; }
    void setPlant(const QVariant &plant);
    [[nodiscard]] qint64 plantId() const { return m_plantId; }
    [[nodiscard]] QString imageUrl() const { return m_imageUrl; }
    [[nodiscard]] QString shadeImage() const { return m_shadeImage; }
    [[nodiscard]] QString pollinationImage() const { return m_pollinationImage; }
    [[nodiscard]] QString growRateImage() const { return m_growRateImage; }
    [[nodiscard]] QString heightText() const { return m_heightText; }
    [[nodiscard]] bool overlayOpen() const { return m_open; }
    [[nodiscard]] bool infoShown() const { return m_info; }
    [[nodiscard]] bool closePending() const { return m_ticket != 0; }

    // A tap on the card: opens (restarting the 10 s) or closes.
    Q_INVOKABLE void toggleOverlay();
    // An action that closes after it ran; nothing when already closed.
    Q_INVOKABLE void closeOverlay();
    // Swaps the actions for the attribute icons; the 10 s keep running from the opening.
    Q_INVOKABLE void showInfo();

signals:
    void plantChanged();
    void overlayChanged();
    void overlayOpened();
    void overlayClosed();

private:
    void cancelTimer();

    std::shared_ptr<app::Scheduler> m_scheduler;
    QVariant m_plant;
    qint64 m_plantId = 0;
    QString m_imageUrl;
    QString m_shadeImage;
    QString m_pollinationImage;
    QString m_growRateImage;
    QString m_heightText;
    bool m_open = false;
    bool m_info = false;
    int m_ticket = 0;
};

} // namespace hortana::presentation
