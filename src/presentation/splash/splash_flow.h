// The splash page's view of its start sequence, built from the app's services
// when the page appears. Without a started app (a scene) it does nothing.
#pragma once

#include <QObject>
#include <QQmlEngine>


namespace hortana::presentation {

class SplashStartFlow;

class SplashFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool navigated READ navigated NOTIFY navigatedChanged)

public:
    explicit SplashFlow(QObject *parent = nullptr);
    ~SplashFlow() override;

    [[nodiscard]] bool navigated() const;

    Q_INVOKABLE void start();

signals:
    void navigatedChanged();

private:
    SplashStartFlow *m_flow = nullptr;
};

} // namespace hortana::presentation
