// The flower and honey panel's charts: the blossom flower, whose petals share the circle by
// blossom colour, and the pollination ring of insect and wind.
#pragma once

#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace hortana::presentation {

class FlowerChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // [{colour, share}] in the order the colours first occur.
    Q_PROPERTY(QVariantList shares READ shares WRITE setShares NOTIFY sharesChanged)
    Q_PROPERTY(int petalCount READ petalCount NOTIFY sharesChanged)

public:
    explicit FlowerChart(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList shares() const { return m_shares; }
    void setShares(const QVariantList &shares);
    // All petals drawn, for the tests.
    [[nodiscard]] int petalCount() const;
    void paint(QPainter *painter) override;

signals:
    void sharesChanged();

private:
    QVariantList m_shares;
};

class PollinationPieChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double insectShare READ insectShare WRITE setInsectShare NOTIFY sharesChanged)
    Q_PROPERTY(double windShare READ windShare WRITE setWindShare NOTIFY sharesChanged)

public:
    explicit PollinationPieChart(QQuickItem *parent = nullptr);

    [[nodiscard]] double insectShare() const { return m_insect; }
    void setInsectShare(double share);
    [[nodiscard]] double windShare() const { return m_wind; }
    void setWindShare(double share);
    void paint(QPainter *painter) override;

signals:
    void sharesChanged();

private:
    double m_insect = 0.0;
    double m_wind = 0.0;
};

} // namespace hortana::presentation
