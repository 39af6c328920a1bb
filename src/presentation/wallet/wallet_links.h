// The wallet showcase's addresses, both pages of the maker's web site from the installation's
// settings: the shop's products page and the page for booking a first consultation.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace hortana::presentation {

class WalletLinks final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WalletLinks(QObject *parent = nullptr) : QObject(parent) {}

    struct Settings
    {
        QString shopUrl;
        QString consultationUrl;
    };
    // A scene's addresses; none: the started app's again.
    static void install(std::optional<Settings> settings);

    // Each opens its page through the app's safe opener, which says so when it cannot.
    Q_INVOKABLE void openShop() const;
    Q_INVOKABLE void openConsultation() const;
};

} // namespace hortana::presentation
