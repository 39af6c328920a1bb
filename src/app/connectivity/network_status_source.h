// Where the app learns which network interfaces are up: the platform, or a
// test's own source.
#pragma once

#include <QList>
#include <QObject>

namespace hortana::app {

// The kinds of connection the platform reports; `none` means no interface is up.
enum class ConnectivityResult { none, wifi, ethernet, mobile, vpn, other };

class NetworkStatusSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    [[nodiscard]] virtual QList<ConnectivityResult> current() const = 0;

signals:
    void changed(const QList<hortana::app::ConnectivityResult> &results);
};

// The platform's network state (QNetworkInformation). Where the platform
// offers no backend the app cannot know, so it reports "other" and lets the
// cloud probe decide.
class PlatformNetworkStatusSource final : public NetworkStatusSource
{
    Q_OBJECT

public:
    explicit PlatformNetworkStatusSource(QObject *parent = nullptr);
    [[nodiscard]] QList<ConnectivityResult> current() const override;
};

// A source that a test sets by hand.
class ManualNetworkStatusSource final : public NetworkStatusSource
{
    Q_OBJECT

public:
    explicit ManualNetworkStatusSource(QList<ConnectivityResult> results = {ConnectivityResult::ethernet},
                                       QObject *parent = nullptr)
        : NetworkStatusSource(parent)
        , m_results(std::move(results))
    {
    }
    [[nodiscard]] QList<ConnectivityResult> current() const override { return m_results; }
    void set(QList<ConnectivityResult> results)
    {
        m_results = std::move(results);
        emit changed(m_results);
    }

private:
    QList<ConnectivityResult> m_results;
};

} // namespace hortana::app
