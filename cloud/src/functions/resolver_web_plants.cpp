// The resolver stand-in's own plants.
#include "functions/resolver_web_plants.h"

#include <QList>

namespace hortana::cloud {

namespace {

struct WebPlant
{
    const char *latin;
    const char *english;
    const char *german;
    // The record's other values, as the resolver's answer holds them.
    const char *record;
};

const QList<WebPlant> &webPlants()
{
    static const QList<WebPlant> plants{
        {"Chaenomeles japonica", "Japanese quince", "Japanische Scheinquitte",
         R"({"family":"Rosaceae","region":"ASIA","category":"C","growtype":"S","height":1,"width":1.5,
             "frostresistance_min":5,"frostresistance_max":9,"sunlover":3,"shadowtolerance":2,
             "moisttolerance_min":3,"moisttolerance_max":6,"soiltype":"LMS","soilfertility":3,
             "phvalue_min":5.5,"phvalue_max":7,"roottype":"H","growrate":2,"nitrogenbinder":"0",
             "selffertilization":"2PSF","pollination":"B","nectar":2,"pollen":2,"blossom_color":"rot",
             "edible_raw":"false","poison_parts":"0","lopping":false,"age_max":50,"fruits_after_years":3,
             "leafs":true,"spikes":true,"hedge":true,"openland":true,"edge":true,"culture":true})"},
        {"Staphylea pinnata", "European bladdernut", "Gemeine Pimpernuss",
         R"({"family":"Staphyleaceae","region":"EUR","category":"C","growtype":"S","height":4,"width":3,
             "frostresistance_min":5,"frostresistance_max":8,"sunlover":2,"shadowtolerance":3,
             "moisttolerance_min":4,"moisttolerance_max":6,"soiltype":"LMS","soilfertility":4,
             "phvalue_min":6.5,"phvalue_max":8,"roottype":"H","growrate":2,"nitrogenbinder":"0",
             "selffertilization":"1SF","pollination":"I","nectar":2,"pollen":2,"blossom_color":"weiß",
             "edible_raw":"true","poison_parts":"0","lopping":true,"age_max":60,"fruits_after_years":4,
             "leafs":true,"forest":true,"edge":true})"},
        {"Zanthoxylum simulans", "Sichuan pepper", "Szechuanpfeffer",
         R"({"family":"Rutaceae","region":"ASIA","category":"C","growtype":"S","height":4,"width":3,
             "frostresistance_min":5,"frostresistance_max":9,"sunlover":3,"shadowtolerance":2,
             "moisttolerance_min":3,"moisttolerance_max":6,"soiltype":"LMS","soilfertility":3,
             "phvalue_min":5.5,"phvalue_max":7.5,"roottype":"H","growrate":2,"nitrogenbinder":"0",
             "selffertilization":"4MF","pollination":"I","nectar":2,"pollen":1,"blossom_color":"hellgelb",
             "edible_raw":"false","poison_parts":"0","lopping":false,"age_max":40,"fruits_after_years":3,
             "leafs":true,"spikes":true,"scented":true,"forest":true,"edge":true})"},
        {"Poncirus trifoliata", "Trifoliate orange", "Dreiblättrige Orange",
         R"({"family":"Rutaceae","region":"ASIA","category":"C","growtype":"S","height":4,"width":3,
             "frostresistance_min":6,"frostresistance_max":9,"sunlover":3,"shadowtolerance":2,
             "moisttolerance_min":4,"moisttolerance_max":6,"soiltype":"LMS","soilfertility":3,
             "phvalue_min":5.5,"phvalue_max":7,"roottype":"T","growrate":2,"nitrogenbinder":"0",
             "selffertilization":"1SF","pollination":"B","nectar":3,"pollen":2,"blossom_color":"weiß",
             "edible_raw":"false","poison_parts":"0","lopping":false,"age_max":60,"fruits_after_years":4,
             "leafs":true,"spikes":true,"hedge":true,"scented":true,"edge":true,"culture":true})"},
        {"Decaisnea fargesii", "Blue sausage fruit", "Blauschote",
         R"({"family":"Lardizabalaceae","region":"ASIA","category":"C","growtype":"S","height":4,"width":3,
             "frostresistance_min":6,"frostresistance_max":9,"sunlover":2,"shadowtolerance":2,
             "moisttolerance_min":4,"moisttolerance_max":7,"soiltype":"LMS","soilfertility":4,
             "phvalue_min":5.5,"phvalue_max":7,"roottype":"H","growrate":2,"nitrogenbinder":"0",
             "selffertilization":"1SF","pollination":"I","nectar":1,"pollen":1,"blossom_color":"hellgelb",
             "edible_raw":"true","poison_parts":"0","lopping":false,"age_max":40,"fruits_after_years":4,
             "leafs":true,"forest":true,"edge":true})"},
        {"Myrica gale", "Sweet gale", "Gagelstrauch",
         R"({"family":"Myricaceae","region":"EUR","category":"C","growtype":"S","height":1.5,"width":1.5,
             "frostresistance_min":1,"frostresistance_max":6,"sunlover":3,"shadowtolerance":2,
             "moisttolerance_min":6,"moisttolerance_max":9,"soiltype":"LT","soilfertility":1,
             "phvalue_min":4,"phvalue_max":6,"roottype":"F","growrate":2,"nitrogenbinder":"A",
             "selffertilization":"4MF","pollination":"W","nectar":0,"pollen":2,"blossom_color":"braun",
             "edible_raw":"false","poison_parts":"0","lopping":false,"age_max":40,"fruits_after_years":3,
             "leafs":true,"scented":true,"wetland":true,"coast":true})"},
        {"Hovenia dulcis", "Japanese raisin tree", "Japanischer Rosinenbaum",
         R"({"family":"Rhamnaceae","region":"ASIA","category":"A","growtype":"B","height":12,"width":8,
             "frostresistance_min":6,"frostresistance_max":10,"sunlover":3,"shadowtolerance":2,
             "moisttolerance_min":4,"moisttolerance_max":6,"soiltype":"LMS","soilfertility":3,
             "phvalue_min":5.5,"phvalue_max":7.5,"roottype":"T","growrate":3,"nitrogenbinder":"0",
             "selffertilization":"1SF","pollination":"B","nectar":3,"pollen":2,"blossom_color":"weiß",
             "edible_raw":"true","poison_parts":"0","lopping":false,"age_max":100,"fruits_after_years":7,
             "leafs":true,"forest":true,"culture":true})"},
        {"Arbutus unedo", "Strawberry tree", "Westlicher Erdbeerbaum",
         R"({"family":"Ericaceae","region":"EUR","category":"B","growtype":"S","height":5,"width":4,
             "frostresistance_min":7,"frostresistance_max":10,"sunlover":3,"shadowtolerance":2,
             "moisttolerance_min":3,"moisttolerance_max":5,"soiltype":"LMS","soilfertility":2,
             "phvalue_min":5,"phvalue_max":7.5,"roottype":"H","growrate":2,"nitrogenbinder":"0",
             "selffertilization":"1SF","pollination":"B","nectar":3,"pollen":3,"blossom_color":"weiß",
             "edible_raw":"true","poison_parts":"0","lopping":false,"age_max":100,"fruits_after_years":5,
             "evergreen":true,"leafs":false,"steppe":true,"edge":true,"coast":true})"},
    };
    return plants;
}

QString normalised(const QString &text)
{
    return text.simplified().toLower();
}

} // namespace

std::optional<nlohmann::ordered_json> webPlant(const QString &input, const QString &language)
{
    const QString asked = normalised(input);
    for (const WebPlant &plant : webPlants()) {
        if (asked != normalised(QString::fromUtf8(plant.latin)) && asked != normalised(QString::fromUtf8(plant.english))
            && asked != normalised(QString::fromUtf8(plant.german)))
            continue;
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        if (language == u"en")
            record["name_common"] = plant.english;
        else if (language == u"de")
            record["name_common"] = plant.german;
        else
            record["name_common"] = nullptr;
        record["name_latin"] = plant.latin;
        const nlohmann::ordered_json values = nlohmann::ordered_json::parse(plant.record);
        for (auto it = values.begin(); it != values.end(); ++it)
            record[it.key()] = it.value();
        return record;
    }
    return std::nullopt;
}

} // namespace hortana::cloud
