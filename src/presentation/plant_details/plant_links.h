// A plant's outside addresses: the online shop's search, the encyclopedia article and the
// plant's own web link, from the installation's settings.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace hortana::presentation {

class PlantLinks final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Bases
    {
        QString shop;
        QString web;
        QString encyclopedia;
    };

    explicit PlantLinks(QObject *parent = nullptr) : QObject(parent) {}

    // Tests set their own; none reads the app's settings again.
    static void setBases(std::optional<Bases> bases);
    [[nodiscard]] static Bases bases();

    // Shop + "/search/?queryInput=" + the encoded Latin name.
    Q_INVOKABLE static QString shopSearch(const QString &latinName);
    // Encyclopedia + "/wiki/" + the encoded Latin name.
    Q_INVOKABLE static QString encyclopediaArticle(const QString &latinName);
    // Web base + "/plants/" + the slug of the Latin name.
    Q_INVOKABLE static QString webLink(const QString &latinName);
    // "<common> (<Latin>)\n<link>".
    Q_INVOKABLE static QString shareText(const QString &commonName, const QString &latinName);
};

} // namespace hortana::presentation
