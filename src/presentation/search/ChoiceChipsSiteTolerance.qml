// The site-tolerance chips (wind, sea air, slopes); they report nothing.
import QtQuick
import Hortana.Search

FilterChipGroup {
    objectName: "choiceChipsSiteTolerance"
    group: "specialtyList"
    options: [
        {labelKey: "tWIND_TOLERANT", flag: "wind"},
        {labelKey: "tMARINE_TOLERANT", flag: "marine"},
        {labelKey: "tSLOPE_TOLERANT", flag: "slope"}
    ]
}
