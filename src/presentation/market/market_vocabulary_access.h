// QML's view of the market's words: the categories in their order, a category's chip
// colour and placeholder photo, an offer's or request's colour and symbol, and the dates
// the cards write.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace hortana::presentation {

class MarketVocabularyAccess final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MarketVocabulary)
    QML_SINGLETON
    Q_PROPERTY(QStringList categories READ categories CONSTANT)

public:
    explicit MarketVocabularyAccess(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] static QStringList categories();
    Q_INVOKABLE static QColor categoryColor(const QString &category);
    Q_INVOKABLE static QString categoryPhoto(const QString &category);
    Q_INVOKABLE static QColor kindColor(bool isOffer);
    Q_INVOKABLE static QString kindIcon(bool isOffer);
    // The day of `time` in local time, "yMd" of the formatting locale ("14.3.2026" in German);
    // empty for no date.
    Q_INVOKABLE static QString dayText(const QVariant &time);
};

} // namespace hortana::presentation
