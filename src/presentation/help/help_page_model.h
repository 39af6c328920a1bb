// What the settings-and-help page needs beyond its dialogs: the signed-in user for the consent
// to personal logging, the maker's web pages, and the analytics events of its rows.
#pragma once

#include "domain/user/custom_user.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace hortana::presentation {

class HelpPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Empty while no user is held.
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)
    Q_PROPERTY(bool allowPersonalLogging READ allowPersonalLogging NOTIFY userChanged)

public:
    struct Sources
    {
        // The user the app holds; none while signed out or not yet loaded.
        std::function<std::optional<domain::CustomUser>()> user;
        // Calls the function whenever that user changes, while `context` lives.
        std::function<void(QObject *context, std::function<void()>)> onUserChanged;
        std::function<void(const domain::CustomUser &)> publish;
        std::function<void(const QString &event)> track;
        // The maker's website, a setting of the installation.
        QString websiteUrl;
    };

    explicit HelpPageModel(QObject *parent = nullptr);
    // Scenes hold a user and count events of their own; none: the started app's again.
    static void install(std::optional<Sources> sources);

    [[nodiscard]] QString userId() const;
    [[nodiscard]] bool allowPersonalLogging() const;

    // The products page below the website ("/produkte/") and the website itself ("/").
    [[nodiscard]] static QString productsAddress(const QString &websiteUrl);
    [[nodiscard]] static QString websiteAddress(const QString &websiteUrl);

    Q_INVOKABLE void track(const QString &event) const;
    Q_INVOKABLE void openProductsPage() const;
    Q_INVOKABLE void openWebsite() const;
    // The consent was stored: the held user carries it from now on.
    Q_INVOKABLE void personalLoggingSaved(bool allow);

signals:
    void userChanged();

private:
    Sources m_sources;
};

} // namespace hortana::presentation
