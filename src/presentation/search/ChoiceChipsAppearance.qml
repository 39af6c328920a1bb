// The growth-form chips of the search filter.
import QtQuick
import Hortana.Search

FilterChipGroup {
    objectName: "choiceChipsAppearance"
    group: "appearanceList"
    options: [
        {labelKey: "tTREE", flag: "tree"},
        {labelKey: "tBUSH", flag: "bush"},
        {labelKey: "tVINE", flag: "vine"},
        {labelKey: "tPERENNIAL", flag: "perennial"},
        {labelKey: "tHERB", flag: "herb"},
        {labelKey: "tSTAPLE_CROP", flag: "stapleCrop"},
        {labelKey: "tWATERPLANT", flag: "waterplant"}
    ]
}
