// The garden-type chips; they report "gardentype_" and the type for usage tracking.
import QtQuick
import Hortana.Search

FilterChipGroup {
    objectName: "choiceChipsGardenTypes"
    group: "gardentypeList"
    options: [
        {labelKey: "tSNACKGARDEN", flag: "snack", name: "gardentype_snack"},
        {labelKey: "tHOUSEGARDEN", flag: "house", name: "gardentype_house"},
        {labelKey: "tFORESTGARDEN", flag: "forestgarden", name: "gardentype_forestgarden"},
        {labelKey: "tFOREST", flag: "forest", name: "gardentype_forest"},
        {labelKey: "tAGROFORST", flag: "agroforst", name: "gardentype_agroforst"},
        {labelKey: "tWINTERGARDEN", flag: "wintergarden", name: "gardentype_wintergarden"},
        {labelKey: "tINDOORGARDEN", flag: "indoor", name: "gardentype_indoor"},
        {labelKey: "tROOFGARDEN", flag: "roof", name: "gardentype_roof"}
    ]
}
