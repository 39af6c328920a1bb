// The short search form: the most used criteria in one column, each change published
// at once and recorded as a usage event, and the way to the full form.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Column {
    id: form
    objectName: "searchFormSimple"

    required property SearchPageModel pageModel
    // A name was searched with Enter: where the results lie on another page, they show.
    signal nameSubmitted()
    readonly property alias filterModel: filter

    SearchFilterModel {
        id: filter
        // Each published filter rebuilds the form: the field shows the filter's name (a
        // reset empties it) and text typed but not submitted is dropped.
        onFilterChanged: nameField.text = plantname
    }

    // The filter's values; reading `revision` makes bindings follow every new filter.
    function focusName() { nameField.forceActiveFocus() }
    function rangeOf(field) { return filter.revision >= 0 ? filter.range(field) : [] }
    function listOf(field) { return filter.revision >= 0 ? filter.list(field) : [] }

    function trackSingleFilter(field, value) {
        const metadata = {}
        metadata[field] = value
        pageModel.track("filter_changed", metadata)
    }
    function wholeRange(a, b) { return Math.round(a) + "-" + Math.round(b) }
    function decimal(v) { return Number.isInteger(v) ? v.toFixed(1) : String(v) }

    topPadding: 20
    bottomPadding: 20
    leftPadding: 10
    rightPadding: 10
    spacing: 0
    readonly property real inner: width - leftPadding - rightPadding

    Label {
        width: form.inner
        text: qsTr("tWHAT_ARE_YOU_LOOKING_FOR")
        font.pixelSize: 20
        font.weight: Font.Medium
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 6 }
    CheckboxOnlyFullProfiles { width: form.inner; filterModel: filter }
    Item { width: 1; height: 12 }
    TextField {
        id: nameField
        objectName: "plantNameField"
        width: form.inner
        placeholderText: qsTr("tSEARCH_PLANTNAME")
        Component.onCompleted: text = filter.plantname
        rightPadding: clearName.visible ? clearName.width + 8 : 8
        onAccepted: {
            const name = text.trim()
            filter.setPlantname(name)
            form.trackSingleFilter("plantname", name)
            form.nameSubmitted()
        }
        ToolButton {
            id: clearName
            objectName: "plantNameClear"
            visible: filter.plantname !== "" || nameField.text !== ""
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            text: "clear"
            onClicked: {
                nameField.text = ""
                filter.setPlantname("")
                form.trackSingleFilter("plantname", "")
            }
        }
    }
    Item { width: 1; height: 10 }
    SearchFormTile {
        width: form.inner
        labelKey: "tCLIMATEZONE"
        tooltipKey: "tCLIMATEZONE_TOOLTIP"
        ClimateZoneSlider {
            width: parent.width
            first: form.rangeOf("climateZoneRange")[0]
            second: form.rangeOf("climateZoneRange")[1]
            onRangeEdited: (a, b) => {
                filter.setRange("climateZoneRange", a, b)
                form.trackSingleFilter("climateZoneRange", form.wholeRange(a, b))
            }
        }
    }
    SearchFormTile {
        width: form.inner
        labelKey: "tAPPEARANCE"
        tooltipKey: "tAPPEARANCE_TOOLTIP"
        ChoiceChipsAppearance { filterModel: filter; onReported: (name, value) => form.trackSingleFilter(name, value) }
    }
    SearchFormTile {
        width: form.inner
        labelKey: "tSPECIALTY"
        tooltipKey: "tSPECIALTY_TOOLTIP"
        ChoiceChipsPlantTraits { filterModel: filter; onReported: (name, value) => form.trackSingleFilter(name, value) }
    }
    SearchFormTile {
        width: form.inner
        labelKey: "tSHADOWTOLERANCE"
        tooltipKey: "tSHADOWTOLERANCE_TOOLTIP"
        ShadowSelector {
            width: parent.width
            selection: form.listOf("shadowTolerance")
            onSelectionEdited: s => {
                filter.setList("shadowTolerance", s)
                form.trackSingleFilter("shadowTolerance", s)
            }
        }
    }
    RangeSliderFormTile {
        objectName: "heightTile"
        width: form.inner
        labelKey: "tHEIGHT"
        tooltipKey: "tHEIGHT_TOOLTIP"
        min: 0
        max: 21
        step: 1
        first: form.rangeOf("heightRange")[0]
        second: form.rangeOf("heightRange")[1]
        onRangeEdited: (a, b) => {
            filter.setRange("heightRange", a, b)
            form.trackSingleFilter("heightRange", form.decimal(a) + "-" + form.decimal(b))
        }
    }
    SearchFormTile {
        width: form.inner
        labelKey: "tGROWSPEED"
        tooltipKey: "tGROWRATE_TOOLTIP"
        GrowrateSelector {
            width: parent.width
            selection: form.listOf("growrate")
            onSelectionEdited: s => {
                filter.setList("growrate", s)
                form.trackSingleFilter("growrate", s)
            }
        }
    }
    SearchFormTile {
        width: form.inner
        labelKey: "tBLOSSOMCOLOR"
        tooltipKey: "tBLOSSOMCOLOR_TOOLTIP"
        ChoiceChipsBlossomColor { filterModel: filter; onReported: (name, value) => form.trackSingleFilter(name, value) }
    }
    SearchFormTile {
        width: form.inner
        labelKey: "tGARDENTYPES"
        tooltipKey: "tGARDENTYPES_TOOLTIP"
        ChoiceChipsGardenTypes { filterModel: filter; onReported: (name, value) => form.trackSingleFilter(name, value) }
    }
    SearchFormTile {
        width: form.inner
        labelKey: "tBLOSSOMFRUITTIME"
        tooltipKey: "tBLOSSOMFRUITTIME_TOOLTIP"
        SeasonSelectorHost {
            width: parent.width
            filterModel: filter
            onSeasonsEdited: (blossom, fruit) => {
                form.trackSingleFilter("blossom_months", blossom)
                form.trackSingleFilter("fruit_months", fruit)
            }
        }
    }
    OverallRatingSlider {
        width: form.inner
        labelKey: "tOVERALLRATING"
        first: form.rangeOf("overallRatingRange")[0]
        second: form.rangeOf("overallRatingRange")[1]
        onRangeEdited: (a, b) => {
            filter.setRange("overallRatingRange", a, b)
            form.trackSingleFilter("overallRatingRange", form.wholeRange(a, b))
        }
    }
    Item { width: 1; height: 20 }
    Label {
        width: form.inner
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("tMORE_OPTIONS_QUESTION")
        font.bold: true
        wrapMode: Text.Wrap
    }
    Item { width: 1; height: 12 }
    SwitchFormButton {
        objectName: "goToProSearch"
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "tune"
        text: qsTr("tGO_TO_PRO_SEARCH")
        onClicked: {
            form.pageModel.track("go_to_pro_search")
            AppSettings.setUiModeNamed("professional")
        }
    }
}
