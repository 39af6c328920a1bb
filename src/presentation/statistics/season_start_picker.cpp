// Working values of the season-start dialog.
#include "presentation/statistics/season_start_picker.h"

#include "app/i18n/localization.h"

#include <QLocale>

namespace hortana::presentation {

// Holds four season starts as day-of-year numbers, taken from a garden, changed by picks and
// written into a copy of that garden. Setting another garden overwrites the days; the row methods
// turn a day into a date of the current year, and pick() turns a date back into a day. The garden
// itself stays unchanged.
void SeasonStartPicker::setGarden(GardenHandle *garden)
{
    if (m_garden == garden)
        return;
    m_garden = garden;
    if (garden) {
        const auto &f = garden->garden().fields();
        m_days = {int(f.winterStart0), int(f.springStart1), int(f.summerStart4), int(f.autumnStart7)};
        emit daysChanged();
    }
    emit gardenChanged();
}

int SeasonStartPicker::firstSlot(int season)
{
    static constexpr int firstSlots[] = {0, 1, 4, 7};
    return season >= 0 && season < 4 ? firstSlots[season] : 0;
}

// Day 60 is 1 March in 2025 but 29 February in 2024; day 366 in 2025 becomes 31 December.
QDate SeasonStartPicker::dateForDay(int day, int year)
{
    const QDate first(year, 1, 1);
    if (day <= 1)
        return first;
    const QDate last(year, 12, 31);
    return day > last.dayOfYear() ? last : first.addDays(day - 1);
}

QDate SeasonStartPicker::rowDate(int season) const
{
    return dateForDay(m_days.value(season), QDate::currentDate().year());
}

QString SeasonStartPicker::rowDateText(int season) const
{
    const app::Localization *localization = app::Localization::instance();
    const QLocale locale(localization ? localization->locale() : u"en"_qs);
    // "MMMd": the abbreviated month and the day, in the language's own order.
    const QString pattern = locale.language() == QLocale::German ? u"d. MMM"_qs : u"MMM d"_qs;
    return locale.toString(rowDate(season), pattern);
}

void SeasonStartPicker::pick(int season, const QDate &date)
{
    if (season < 0 || season > 3 || !date.isValid())
        return;
    // Only the day number is kept; the date's year is dropped.
    m_days[season] = date.dayOfYear();
    emit daysChanged();
}

void SeasonStartPicker::pickDay(int season, int month, int day)
{
    // QDate counts months from 1. An impossible date, such as day 31 of month 1, is invalid and
    // pick() ignores it.
    pick(season, QDate(QDate::currentDate().year(), month + 1, day));
}

GardenHandle *SeasonStartPicker::editedGarden(QObject *owner) const
{
    // Also null once the chosen handle has been destroyed, as m_garden is a QPointer.
    if (!m_garden)
        return nullptr;
    domain::Garden::Changes changes;
    changes.winterStart0 = m_days[0];
    changes.springStart1 = m_days[1];
    changes.summerStart4 = m_days[2];
    changes.autumnStart7 = m_days[3];
    return new GardenHandle(m_garden->garden().copyWith(changes), owner);
}

} // namespace hortana::presentation
