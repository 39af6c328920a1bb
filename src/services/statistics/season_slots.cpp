// Season slot lists, season phases and the slot keys and colours.
#include "services/statistics/season_slots.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace hortana::services {

QList<int> SeasonSlots::parseSlotList(const std::optional<QString> &text)
{
    QList<int> slotList;
    if (!text)
        return slotList;
    for (const QString &piece : text->split(QLatin1Char(','))) {
        bool ok = false;
        const int slot = piece.trimmed().toInt(&ok, 10);
        if (ok)
            slotList.append(slot);
    }
    return slotList;
}

QList<int> SeasonSlots::validSlots(const std::optional<QString> &text)
{
    QList<int> slotList = parseSlotList(text);
    slotList.removeIf([](int slot) { return slot < 0 || slot >= slotCount; });
    return slotList;
}

const QList<int> &SlotListCache::validSlots(const std::optional<QString> &text)
{
    static const QList<int> none;
    if (!text)
        return none;
    auto it = m_lists.constFind(*text);
    if (it == m_lists.cend())
        it = m_lists.insert(*text, SeasonSlots::validSlots(text));
    return *it;
}

namespace {

// ceil(offset ÷ span × 3) + first − 1, held within the season's three slotList.
int thirdOf(double offset, double span, int first)
{
    const int slot = int(std::ceil(offset / span * 3.0)) + first - 1;
    return std::clamp(slot, first, first + 2);
}

} // namespace

int SeasonSlots::phaseForDayOfYear(const domain::Garden &garden, int day)
{
    const auto &f = garden.fields();
    const double d = day;
    const qint64 w = f.winterStart0, sp = f.springStart1, su = f.summerStart4, au = f.autumnStart7;
    // Each range is entered only when it is not empty, so equal start days never divide by zero.
    if (sp <= d && d < su)
        return thirdOf(d - sp, double(su - sp), 1);
    if (su <= d && d < au)
        return thirdOf(d - su, double(au - su), 4);
    const bool inAutumn = w > au ? (au <= d && d < w) : (d >= au || d < w);
    if (inAutumn) {
        const double off = d - au + (d < au ? 365 : 0);
        const double span = double(w - au) + (w <= au ? 365 : 0);
        return thirdOf(off, span, 7);
    }
    return 0;
}

int SeasonSlots::phaseForDate(const domain::Garden &garden, const QDateTime &date)
{
    return phaseForDayOfYear(garden, date.date().dayOfYear());
}

int SeasonSlots::phaseForGarden(const domain::Garden &garden)
{
    return phaseForDate(garden, QDateTime::currentDateTime());
}

QString SeasonSlots::phaseKey(int slot)
{
    return QStringLiteral("tSEASON") + QString::number(slot);
}

quint32 SeasonSlots::phaseColor(int slot)
{
    static constexpr std::array<quint32, slotCount> colors{0xFF2196F3, 0xFF00D49F, 0xFF4CAF50, 0xFF93C34A,
                                                           0xFFD64747, 0xFFF44336, 0xFFFF5722, 0xFFFFC940,
                                                           0xFFFFEB3B, 0xFFCCA566};
    if (slot < 0 || slot >= slotCount)
        return 0xFF9E9E9E;
    return colors[size_t(slot)];
}

} // namespace hortana::services
