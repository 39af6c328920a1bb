// The plant trait chips; deciduous plants are the filter's "leafs", scented ones "scented".
import QtQuick
import Hortana.Search

FilterChipGroup {
    objectName: "choiceChipsPlantTraits"
    group: "specialtyList"
    options: [
        {labelKey: "tEVERGREEN", flag: "evergreen"},
        {labelKey: "tDECIDUOUS", flag: "leafs"},
        {labelKey: "tSPIKES", flag: "spikes"},
        {labelKey: "tHEDGE", flag: "hedge"},
        {labelKey: "tCOPPICING", flag: "coppicing"},
        {labelKey: "tGROUNDCOVERER", flag: "groundcoverer"},
        {labelKey: "tRUNNERS", flag: "runners"},
        {labelKey: "tNITROGENBINDING", flag: "nitrogenbinding"},
        {labelKey: "tNUTRIPUMP", flag: "nutripump"},
        {labelKey: "tPIONEER", flag: "pioneer"},
        {labelKey: "tSCENT", flag: "scented"}
    ]
}
