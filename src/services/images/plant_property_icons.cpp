// Plant property icons.
#include "services/images/plant_property_icons.h"

#include <QHash>

namespace hortana::services {

QString findPlantIconPath(int level, const QString &key)
{
    const QString base = u"assets/images"_qs;
    if (key == u"tGROWRATE")
        return base + u"/growrate"_qs + QString::number(level) + u".png"_qs;
    if (key == u"tSHADOWTOLERANCE")
        return base + u"/shadow"_qs + QString::number(level) + u".png"_qs;
    if (key == u"tMOISTMIN" || key == u"tMOISTMAX")
        return base + u"/water"_qs + QString::number(level) + u".png"_qs;
    static const QHash<QString, QString> fixed{
        {u"overall"_qs, u"star.png"_qs},
        {u"edibility"_qs, u"mouth.png"_qs},
        {u"medicinal"_qs, u"heart.png"_qs},
        {u"other_use"_qs, u"hands.png"_qs},
        {u"tHEIGHT"_qs, u"heightAvatar.png"_qs},
        {u"width"_qs, u"heightAvatar.png"_qs},
        {u"tAGE"_qs, u"treeage.png"_qs},
        {u"soilfertility"_qs, u"circle_loam.png"_qs},
        {u"tnectar"_qs, u"honeyicon.png"_qs},
        {u"tpollen"_qs, u"honeyicon.png"_qs},
        {u"cal_pro_g"_qs, u"fruit.png"_qs},
        {u"cal_pro_m2"_qs, u"fruit.png"_qs},
        {u"kwh_pro_rm"_qs, u"firewoodicon.png"_qs},
        {u"tFRUITCYCLE"_qs, u"fruitCycle.png"_qs},
    };
    return base + u'/' + fixed.value(key, u"default.png"_qs);
}

} // namespace hortana::services
