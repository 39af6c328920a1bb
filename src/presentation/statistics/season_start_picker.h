// The working values of the season-start dialog: a garden's four start days, the date
// each row shows, and the edited copy of the garden on saving.
#pragma once

#include "presentation/statistics/garden_handle.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class SeasonStartPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)
    // Day-of-year numbers in the order winter, spring, summer, autumn.
    Q_PROPERTY(QList<int> days READ days NOTIFY daysChanged)

public:
    explicit SeasonStartPicker(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);
    [[nodiscard]] QList<int> days() const { return m_days; }

    // The first slot of row `season` (0 winter .. 3 autumn): 0, 1, 4 or 7.
    Q_INVOKABLE static int firstSlot(int season);
    // The date of this year that stands for day `day`: day 0 (before 1 January) and smaller
    // show 1 January, a day beyond the year's end shows 31 December.
    Q_INVOKABLE static QDate dateForDay(int day, int year);
    Q_INVOKABLE QDate rowDate(int season) const;
    // "MMMd" in the app's language.
    Q_INVOKABLE QString rowDateText(int season) const;
    // The picked date's day of the year (1 for 1 January).
    Q_INVOKABLE void pick(int season, const QDate &date);
    // The same for day `day` of month `month` (0 for January) of this year.
    Q_INVOKABLE void pickDay(int season, int month, int day);
    // Month (0 for January) and day of the date a row shows.
    Q_INVOKABLE int rowMonth(int season) const { return rowDate(season).month() - 1; }
    Q_INVOKABLE int rowDay(int season) const { return rowDate(season).day(); }
    // A copy of the garden with the working days; the caller saves it.
    Q_INVOKABLE hortana::presentation::GardenHandle *editedGarden(QObject *owner) const;

signals:
    void gardenChanged();
    void daysChanged();

private:
    QPointer<GardenHandle> m_garden;
    QList<int> m_days{0, 50, 140, 240};
};

} // namespace hortana::presentation
