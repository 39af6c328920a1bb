// Root and pollination pictograms.
#include "services/yield/plant_pictograms.h"

namespace hortana::services {

std::optional<QList<PlacedPicture>> PlantPictograms::rootTypeIcon(const domain::Plant &plant)
{
    const QString flat = plant.getRootFlatImg();
    const QString deep = plant.getRootDeepImg();
    const QString heart = plant.getRootHeartImg();
    if (flat.isEmpty() && deep.isEmpty() && heart.isEmpty())
        return plant.lopping() ? std::optional<QList<PlacedPicture>>(QList<PlacedPicture>{}) : std::nullopt;

    constexpr int side = 42;
    QList<PlacedPicture> pictures;
    if (!flat.isEmpty()) {
        const QString key = flat.contains(u"runners") ? u"tROOTTYPE_FLATRUNNERS"_qs : u"tROOTTYPE_FLAT"_qs;
        pictures.append({flat, {}, key, side, -6, -2, std::nullopt});
    }
    if (!deep.isEmpty())
        pictures.append({deep, {}, u"tROOTTYPE_DEEP"_qs, side, 4, -1, std::nullopt});
    if (!heart.isEmpty()) {
        const QString key = heart.contains(u"tuber") ? u"tROOTTYPE_TUBER"_qs : u"tROOTTYPE_HEART"_qs;
        pictures.append({heart, {}, key, side, 4, -2, std::nullopt});
    }
    return pictures;
}

std::optional<QList<PlacedPicture>> PlantPictograms::pollinationIcon(const domain::Plant &plant)
{
    const QString picture = plant.getPollinationImg();
    if (picture.isEmpty())
        return std::nullopt;

    constexpr int corner = 24;
    QList<PlacedPicture> pictures{{picture, u"assets/images/pollination5Ugrau.png"_qs, {}, 0, std::nullopt,
                                   std::nullopt, std::nullopt}};
    const QString animal = plant.getPollinatorAnimalImg();
    if (!animal.isEmpty()) {
        const QString key = animal.contains(u"Bee") ? u"tPOLLINATOR_BEE"_qs : u"tPOLLINATOR_INSECT"_qs;
        pictures.append({animal, {}, key, corner, 2, 2, std::nullopt});
    }
    if (plant.pollination().contains(u'W'))
        pictures.append({u"assets/images/pollinatorWind.png"_qs, {}, u"tPOLLINATOR_WIND"_qs, corner, std::nullopt, 2, 2,
                         0.65});
    return pictures;
}

} // namespace hortana::services
