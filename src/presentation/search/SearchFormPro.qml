// The full search form: every criterion a user can set, in six sections that start
// closed and stay as the user left them while the filter changes, and the way back to
// the simple form. Changes are published at once; none is recorded as a usage event.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Column {
    id: form
    objectName: "searchFormPro"

    required property SearchPageModel pageModel
    // A name was searched with Enter: where the results lie on another page, they show.
    signal nameSubmitted()
    readonly property alias filterModel: filter

    SearchFilterModel {
        id: filter
        onFilterChanged: nameField.text = plantname
    }

    function focusName() { nameField.forceActiveFocus() }
    function rangeOf(field) { return filter.revision >= 0 ? filter.range(field) : [] }
    function listOf(field) { return filter.revision >= 0 ? filter.list(field) : [] }

    topPadding: 20
    bottomPadding: 20
    leftPadding: 10
    rightPadding: 10
    readonly property real inner: width - leftPadding - rightPadding
    readonly property font sectionFont: Qt.font({pixelSize: 20, weight: Font.Medium})

    TextField {
        id: nameField
        objectName: "plantNameField"
        width: form.inner
        placeholderText: qsTr("tSEARCH_PLANTNAME")
        Component.onCompleted: text = filter.plantname
        rightPadding: clearName.visible ? clearName.width + 8 : 8
        // Stored as typed: blanks around the name are kept in the full form.
        onAccepted: {
            filter.setPlantname(text)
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
            }
        }
    }

    CustomExpansionTile {
        objectName: "sectionClimate"
        width: form.inner
        title: qsTr("tCLIMATEFACTORS")
        titleFont: form.sectionFont
        SearchFormTile {
            labelKey: "tCLIMATEZONE"; tooltipKey: "tCLIMATEZONE_TOOLTIP"
            ClimateZoneSlider {
                width: parent.width
                first: form.rangeOf("climateZoneRange")[0]; second: form.rangeOf("climateZoneRange")[1]
                onRangeEdited: (a, b) => filter.setRange("climateZoneRange", a, b)
            }
        }
        SearchFormTile {
            labelKey: "tFROSTRESISTANCE"; tooltipKey: "tFROSTRESISTANCE_TOOLTIP"
            RangeSliderFrostResistance {
                width: parent.width
                first: form.rangeOf("frostResistanceRange")[0]; second: form.rangeOf("frostResistanceRange")[1]
                onRangeEdited: (a, b) => filter.setRange("frostResistanceRange", a, b)
            }
        }
        SearchFormTile {
            labelKey: "tMOISTTOLERANCE"; tooltipKey: "tMOISTTOLERANCE_TOOLTIP"
            WaterRangeSlider {
                width: parent.width
                first: form.rangeOf("waterRange")[0]; second: form.rangeOf("waterRange")[1]
                onRangeEdited: (a, b) => filter.setRange("waterRange", a, b)
            }
        }
    }

    CustomExpansionTile {
        objectName: "sectionAppearance"
        width: form.inner
        title: qsTr("tAPPEARANCE")
        titleFont: form.sectionFont
        SearchFormTile {
            labelKey: "tAPPEARANCE"; tooltipKey: "tAPPEARANCE_TOOLTIP"
            ChoiceChipsAppearance { filterModel: filter }
        }
        RangeSliderFormTile {
            labelKey: "tHEIGHT"; tooltipKey: "tHEIGHT_TOOLTIP"
            min: 0; max: 21; step: 1
            first: form.rangeOf("heightRange")[0]; second: form.rangeOf("heightRange")[1]
            onRangeEdited: (a, b) => filter.setRange("heightRange", a, b)
        }
        RangeSliderFormTile {
            objectName: "ageTile"
            labelKey: "tAGE"; tooltipKey: "tAGE_TOOLTIP"
            min: 0; max: 505; step: 5
            first: form.rangeOf("ageRange")[0]; second: form.rangeOf("ageRange")[1]
            onRangeEdited: (a, b) => filter.setRange("ageRange", a, b)
        }
        SearchFormTile {
            labelKey: "tGROWRATE"; tooltipKey: "tGROWRATE_TOOLTIP"
            GrowrateSelector {
                width: parent.width
                selection: form.listOf("growrate")
                onSelectionEdited: s => filter.setList("growrate", s)
            }
        }
        SearchFormTile {
            labelKey: "tSPECIALTY"; tooltipKey: "tSPECIALTY_TOOLTIP"
            ChoiceChipsPlantTraits { filterModel: filter }
        }
        SearchFormTile {
            labelKey: "tBLOSSOMCOLOR"; tooltipKey: "tBLOSSOMCOLOR_TOOLTIP"
            ChoiceChipsBlossomColor { filterModel: filter }
        }
    }

    CustomExpansionTile {
        objectName: "sectionLocal"
        width: form.inner
        title: qsTr("tLOCALFACTORS")
        titleFont: form.sectionFont
        SearchFormTile {
            labelKey: "tSHADOWTOLERANCE"; tooltipKey: "tSHADOWTOLERANCE_TOOLTIP"
            ShadowSelector {
                width: parent.width
                selection: form.listOf("shadowTolerance")
                onSelectionEdited: s => filter.setList("shadowTolerance", s)
            }
        }
        SearchFormTile {
            labelKey: "tROOTTYPE"; tooltipKey: "tROOTTYPE_TOOLTIP"
            RoottypeSelector {
                width: parent.width
                selection: form.listOf("roottype")
                onSelectionEdited: s => filter.setList("roottype", s)
            }
        }
        SearchFormTile {
            labelKey: "tSOILTYPE"; tooltipKey: "tSOILTYPE_TOOLTIP"
            SoilTypeSelector {
                width: parent.width
                selection: form.listOf("soiltype")
                onSelectionEdited: s => filter.setList("soiltype", s)
            }
        }
        SearchFormTile {
            labelKey: "tLIMESTONE"; tooltipKey: "tLIMESTONE_TOOLTIP"
            LimeStoneSelector {
                width: parent.width
                selection: form.listOf("lime_stone_tolerant")
                onSelectionEdited: s => filter.setList("lime_stone_tolerant", s)
            }
        }
        SearchFormTile {
            labelKey: "tPH_VALUE"; tooltipKey: "tPH_VALUE_TOOLTIP"
            RangeSliderPh {
                width: parent.width
                first: form.rangeOf("pHRange")[0]; second: form.rangeOf("pHRange")[1]
                onRangeEdited: (a, b) => filter.setRange("pHRange", a, b)
            }
        }
        SearchFormTile {
            labelKey: "tSPECIALIST_FOR"; tooltipKey: "tSPECIALIST_FOR_TOOLTIP"
            ChoiceChipsSiteTolerance { filterModel: filter }
        }
        SearchFormTile {
            labelKey: "tGARDENTYPES"; tooltipKey: "tGARDENTYPES_TOOLTIP"
            ChoiceChipsGardenTypes { filterModel: filter }
        }
        SearchFormTile {
            labelKey: "tBIOME"; tooltipKey: "tBIOME_TOOLTIP"
            BiomeSelector { filterModel: filter }
        }
    }

    CustomExpansionTile {
        objectName: "sectionBlossom"
        width: form.inner
        title: qsTr("tBLOSSOMANDDIVERSITY")
        titleFont: form.sectionFont
        SearchFormTile {
            labelKey: "tBLOSSOMFRUITTIME"; tooltipKey: "tBLOSSOMFRUITTIME_TOOLTIP"
            SeasonSelectorHost { width: parent.width; filterModel: filter }
        }
        RatingSliderNectarPollen {
            labelKey: "tNECTAR"
            first: form.rangeOf("nectarRatingRange")[0]; second: form.rangeOf("nectarRatingRange")[1]
            onRangeEdited: (a, b) => filter.setRange("nectarRatingRange", a, b)
        }
        RatingSliderNectarPollen {
            labelKey: "tPOLLEN"
            first: form.rangeOf("pollenRatingRange")[0]; second: form.rangeOf("pollenRatingRange")[1]
            onRangeEdited: (a, b) => filter.setRange("pollenRatingRange", a, b)
        }
    }

    CustomExpansionTile {
        objectName: "sectionUsage"
        width: form.inner
        title: qsTr("tUSAGE")
        titleFont: form.sectionFont
        SearchFormTile {
            labelKey: "tEDIBLES"; tooltipKey: "tEDIBLES_TOOLTIP"
            FeatureSelector {
                optionTable: SearchTables.ediblePartIcons
                selection: form.listOf("ediblePartsSelected")
                onSelectionEdited: s => filter.setList("ediblePartsSelected", s)
            }
        }
        SearchFormTile {
            labelKey: "tMEDICINALUSE"; tooltipKey: "tMEDICINALUSE_TOOLTIP"
            FeatureSelector {
                optionTable: SearchTables.medicinalUseIcons
                selection: form.listOf("medicinalUsesSelected")
                onSelectionEdited: s => filter.setList("medicinalUsesSelected", s)
            }
        }
        SearchFormTile {
            labelKey: "tOTHERUSE"; tooltipKey: "tOTHERUSE_TOOLTIP"
            FeatureSelector {
                optionTable: SearchTables.otherUseIcons
                selection: form.listOf("otherUsesSelected")
                onSelectionEdited: s => filter.setList("otherUsesSelected", s)
            }
        }
    }

    CustomExpansionTile {
        objectName: "sectionRating"
        width: form.inner
        title: qsTr("tRATING")
        titleFont: form.sectionFont
        RatingSlider {
            labelKey: "tEDIBLERATING"; imagePath: "assets/images/mouth.png"
            first: form.rangeOf("edibleRatingRange")[0]; second: form.rangeOf("edibleRatingRange")[1]
            onRangeEdited: (a, b) => filter.setRange("edibleRatingRange", a, b)
        }
        RatingSlider {
            labelKey: "tMEDICINALRATING"; imagePath: "assets/images/heart.png"
            first: form.rangeOf("medicinalRatingRange")[0]; second: form.rangeOf("medicinalRatingRange")[1]
            onRangeEdited: (a, b) => filter.setRange("medicinalRatingRange", a, b)
        }
        RatingSlider {
            labelKey: "tOTHERUSERATING"; imagePath: "assets/images/hands.png"
            first: form.rangeOf("otherUsageRatingRange")[0]; second: form.rangeOf("otherUsageRatingRange")[1]
            onRangeEdited: (a, b) => filter.setRange("otherUsageRatingRange", a, b)
        }
        OverallRatingSlider {
            labelKey: "tOVERALLRATING"
            first: form.rangeOf("overallRatingRange")[0]; second: form.rangeOf("overallRatingRange")[1]
            onRangeEdited: (a, b) => filter.setRange("overallRatingRange", a, b)
        }
    }

    Item { width: 1; height: 32 }
    CheckboxOnlyFullProfiles { width: form.inner; filterModel: filter }
    Item { width: 1; height: 32 }
    SwitchFormButton {
        objectName: "goToSimpleSearch"
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("tGO_TO_SIMPLE_SEARCH")
        onClicked: {
            AppSettings.setUiModeNamed("simple")
            form.pageModel.track("go_to_simple_search")
        }
    }
}
