// The blossom-colour chips, each tinted with its colour.
import QtQuick
import Hortana.Search

FilterChipGroup {
    objectName: "choiceChipsBlossomColor"
    group: "blossomColorList"
    options: [
        {labelKey: "tRED", flag: "red", colour: "#F44336"},
        {labelKey: "tORANGE", flag: "orange", colour: "#FF9800"},
        {labelKey: "tYELLOW", flag: "yellow", colour: "#FFEB3B"},
        {labelKey: "tLIGHT_YELLOW", flag: "lightYellow", colour: "#FFFF00"},
        {labelKey: "tGREEN", flag: "green", colour: "#4CAF50"},
        {labelKey: "tBLUE", flag: "blue", colour: "#2196F3"},
        {labelKey: "tPURPLE", flag: "purple", colour: "#9C27B0"},
        {labelKey: "tPINK", flag: "pink", colour: "#E91E63"},
        {labelKey: "tROSE", flag: "rose", colour: "#FF4081"},
        {labelKey: "tBROWN", flag: "brown", colour: "#795548"},
        {labelKey: "tWHITE", flag: "white", colour: "#FFFFFF"}
    ]
}
