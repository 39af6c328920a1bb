// One who-am-I plant card's covers and the values its segments show. The card opens with a
// free draw of cheap segments uncovered; a tap on a cover uncovers its segment for good and
// reports the price, once.
#pragma once

#include "domain/games/quiz_common.h"
#include "domain/plant/plant.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

#include <optional>

namespace hortana::presentation {

class PlantSquareCardState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The hidden plant's map form.
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    // Segment key to whether it is uncovered, for all sixteen.
    Q_PROPERTY(QVariantMap uncovered READ uncovered NOTIFY uncoveredChanged)
    // Segment key to its price.
    Q_PROPERTY(QVariantMap costs READ costs CONSTANT)
    // What the segments show beyond the card kit's plant values (keys in the source).
    Q_PROPERTY(QVariantMap values READ values NOTIFY plantChanged)

public:
    // A scene's random source for the free draw; none: a fresh unseeded one per card.
    static void install(domain::QuizRandom random);

    explicit PlantSquareCardState(QObject *parent = nullptr);

    [[nodiscard]] QVariant plant() const { return m_source; }
    void setPlant(const QVariant &plant);
    [[nodiscard]] QVariantMap uncovered() const { return m_uncovered; }
    [[nodiscard]] QVariantMap costs() const;
    [[nodiscard]] QVariantMap values() const { return m_values; }

    // Uncovers a covered segment and reports it with its price; an open one stays as it is.
    Q_INVOKABLE void unlock(const QString &segmentKey);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void plantChanged();
    void uncoveredChanged();
    void unlocked(const QString &segmentKey, int cost);

private:
    QVariant m_source;
    QVariantMap m_uncovered;
    QVariantMap m_values;
};

} // namespace hortana::presentation
