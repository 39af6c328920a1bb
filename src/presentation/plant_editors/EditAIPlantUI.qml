// The screen of the plant editor: the plant's card above four tabs (basic data, location,
// usage, texts) whose controls edit the editor's state; the bar offers the reference pages
// and the save. Every control shows the state and writes its edit back at once.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantEditors
import Hortana.PlantDesigns
import Hortana.Search as Search
import Hortana.GardenEditor as GardenEditor
import Hortana.GardenPlant as GardenPlant

Page {
    id: root
    objectName: "editAIPlantUI"

    required property EditAIPlantLogic logic
    // The plant as opened (its map form): the bar's title, the links and the card show it.
    property var plant: ({})
    signal saveRequested()

    readonly property bool isAdmin: logic.isAdmin
    readonly property var layers: ["A", "B", "C", "D", "E", "F", "H", "G", "K", "W"]
    // The sun field's own text, which its dialog edits.
    property string sunText: String(logic.sunlover)

    // The card's fields that open an editor, with their label keys; "ph" edits a range.
    readonly property var fieldMap: ({
        common: {labelKey: "tCOMMON_NAME", property: "common"},
        category: {labelKey: "tCATEGORY", property: "category"},
        sun: {labelKey: "tSUNLOVER", property: ""},
        growtype: {labelKey: "tGROWTYPE", property: "growtype"},
        roottype: {labelKey: "tROOT_TYPE", property: "roottype"},
        height: {labelKey: "tHEIGHT_M", property: "height"},
        width: {labelKey: "tWIDTH_M", property: "width"},
        region: {labelKey: "tREGION", property: "region"},
        ph: {labelKey: "tPH_RANGE", range: true}
    })

    function openFieldEditor(key) {
        const entry = fieldMap[key]
        if (!entry) {
            Log.debug("ui", "Unknown field: " + key)
            return null
        }
        Log.debug("ui", "Open editor: " + key)
        if (entry.range)
            return Dialogs.open(phDialog, root, {label: qsTr(entry.labelKey), lower: logic.phvalueMin, upper: logic.phvalueMax})
        const sun = key === "sun"
        return Dialogs.open(textDialog, root, {
            key: key,
            label: qsTr(entry.labelKey),
            text: sun ? root.sunText : logic[entry.property],
            edited: function(text) {
                if (sun)
                    root.sunText = text
                else
                    logic[entry.property] = text
            },
            saved: function(text) {
                // A whole 1 to 3 typed for the sun is the plant's sun tolerance.
                const level = Number(text.trim())
                if (sun && Number.isInteger(level) && level >= 1 && level <= 3 && text.trim() !== "")
                    logic.sunlover = level
            }
        })
    }
    function openLookupSources() {
        return Dialogs.open(lookupSheet, root, {latinName: (root.plant.name_latin || "").trim()})
    }
    // The roots the root selector reports, kept as one text.
    function onRoottypeChanged(codes) {
        logic.roottype = codes.join(",")
        Log.debug("ui", "Roottype changed: " + codes)
    }

    Component { id: textDialog; FieldEditorDialog {} }
    Component {
        id: phDialog
        PhRangeDialog {
            saved: function(lower, upper) {
                root.logic.phvalueMin = lower
                root.logic.phvalueMax = upper
            }
        }
    }
    Component { id: lookupSheet; LookupSourcesSheet {} }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 4
            ToolButton {
                objectName: "editAIPlantBack"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                text: "arrow_back"
                onClicked: AppRoot.router ? AppRoot.router.popPage() : null
            }
            Label {
                objectName: "editAIPlantTitle"
                Layout.fillWidth: true
                text: root.plant.name_latin || ""
                font.pixelSize: 18
                font.italic: true
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "editAIPlantLookup"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                text: "travel_explore"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tLOOKUP_SOURCE")
                onClicked: root.openLookupSources()
            }
            ToolButton {
                objectName: "editAIPlantSave"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                text: "save"
                enabled: !root.logic.saving
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tSAVE")
                onClicked: root.saveRequested()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "editAIPlantScroller"
        anchors.fill: parent
        contentHeight: body.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: 12
            width: scroller.width - 24
            spacing: 12
            topPadding: 12

            Label {
                width: parent.width
                text: qsTr("tAI_ADDED_PLANT_TO_EDIT_TEXT")
                font.pixelSize: 13
                wrapMode: Text.Wrap
            }
            PlantDetailsHPCard {
                objectName: "editAIPlantCard"
                width: parent.width
                height: Math.min(width / 1.63, 490)
                plant: root.plant
                onFieldTap: key => root.openFieldEditor(key)
            }
            // The tab bar's place in the scrolling column; the bar itself stays pinned.
            Item {
                id: tabsPlace
                width: parent.width
                height: tabs.height
            }
            Loader {
                id: tabContent
                objectName: "editAIPlantTabContent"
                width: parent.width
                // Controls that read the state once (the season calendar) wait for it.
                active: root.logic.initialised
                sourceComponent: [basicTab, locationTab, usageTab, textsTab][tabs.currentIndex]
            }
        }
    }

    TabBar {
        id: tabs
        objectName: "editAIPlantTabs"
        x: 12
        width: parent.width - 24
        y: Math.max(0, tabsPlace.y - scroller.contentY)
        z: 1
        background: Rectangle { color: root.Material.backgroundColor }
        Repeater {
            model: ["tBASIC", "tLOCATION", "tUSAGE", "tTEXTS"]
            TabButton {
                objectName: "editAIPlantTab_" + modelData
                text: qsTr(modelData)
            }
        }
    }

    Component {
        id: basicTab
        Column {
            spacing: 12
            EditorSection {
                title: qsTr("tBASIC")
                Label {
                    objectName: "editAIPlantCommonName"
                    text: root.logic.common
                    font.pixelSize: 18
                    font.bold: true
                }
                RowLayout {
                    width: parent.width
                    Label {
                        objectName: "editAIPlantLatin"
                        Layout.fillWidth: true
                        text: root.logic.latin
                        color: "grey"
                        font.italic: true
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    Label {
                        text: root.logic.family
                        color: "grey"
                        font.italic: true
                        font.pixelSize: 13
                    }
                }
                GardenPlant.CategoryLayerDropdown {
                    objectName: "editAIPlantLayer"
                    width: Math.min(parent.width, 320)
                    values: root.layers
                    selected: AttributeRules.layerOfCategory(root.logic.category)
                    onChosen: value => {
                        root.logic.category = AttributeRules.categoryWithLayer(root.logic.category, value)
                        Log.debug("ui", "Layer changed: " + root.logic.category)
                    }
                }
                Search.SearchFormTile {
                    labelKey: "tAPPEARANCE"
                    tooltipKey: "tAPPEARANCE_TOOLTIP_ADD_PLANT"
                    GrowtypeSelector {
                        width: parent.width
                        value: root.logic.growtype
                        onEdited: v => { root.logic.growtype = v; Log.debug("ui", "Growtype updated: " + v) }
                    }
                }
                Search.SearchFormTile {
                    labelKey: "tPOLLINATION"
                    tooltipKey: "tSELFFERTILIZATION_TOOLTIP"
                    FertilizationSelector {
                        width: parent.width
                        value: root.logic.selffertilization
                        blossomColor: root.logic.blossomColor
                        onEdited: v => { root.logic.selffertilization = v; Log.debug("ui", "Fertilization updated: " + v) }
                    }
                }
                Search.SearchFormTile {
                    labelKey: "tPOLLINATOR"
                    tooltipKey: "tPOLLINATION_TOOLTIP"
                    PollinationSelector {
                        width: parent.width
                        value: root.logic.pollination
                        onEdited: v => { root.logic.pollination = v; Log.debug("ui", "Pollination updated: " + v) }
                    }
                }
                Search.SearchFormTile {
                    objectName: "editAIPlantBlossomTile"
                    visible: ["1SF", "2PSF", "3SS", "4MF"].indexOf(root.logic.selffertilization) >= 0
                    labelKey: "tBLOSSOMCOLOR"
                    tooltipKey: "tBLOSSOMCOLOR_TOOLTIP"
                    BlossomSelector {
                        width: parent.width
                        value: root.logic.blossomColor
                        fertilization: root.logic.selffertilization
                        onEdited: v => { root.logic.blossomColor = v; Log.debug("ui", "Blossom color updated: " + v) }
                    }
                }
                Search.SearchFormTile {
                    labelKey: "tGROWRATE"
                    tooltipKey: "tGROWRATE_TOOLTIP"
                    GrowrateSelector {
                        width: parent.width
                        value: root.logic.growrate
                        onEdited: v => { root.logic.growrate = v; Log.debug("ui", "Growrate updated: " + v) }
                    }
                }
                Search.SearchFormTile {
                    labelKey: "tROOTTYPE"
                    tooltipKey: "tROOTTYPE_TOOLTIP"
                    Search.RoottypeSelector {
                        width: parent.width
                        selection: root.logic.roottype.split(",").filter(code => code !== "")
                        onSelectionEdited: codes => root.onRoottypeChanged(codes)
                    }
                }
                Search.SearchFormTile {
                    labelKey: "tSPECIALTY"
                    tooltipKey: "tSPECIALTY_TOOLTIP"
                    ForteSelector {
                        objectName: "editAIPlantTraits"
                        value: root.logic.traits
                        onEdited: v => root.logic.traits = v
                    }
                }
            }
            EditorSection {
                title: qsTr("tBLOSSOMFRUITTIME")
                // Blossom and fruit phases as two lists, so a winter fruit stays a fruit.
                Search.BlossomFruitTimeSelector {
                    objectName: "editAIPlantSeasons"
                    width: parent.width
                    initialBlossom: root.logic.blossomMonths
                    initialFruit: root.logic.harvestMonths
                    onSeasonsEdited: (blossom, fruit) => {
                        root.logic.blossomMonths = blossom
                        root.logic.harvestMonths = fruit
                    }
                }
            }
            EditorSection {
                objectName: "editAIPlantVisibility"
                visible: root.isAdmin
                title: qsTr("tVISIBILITY")
                RowLayout {
                    width: parent.width
                    Label {
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        text: "public"
                        color: root.Material.primary
                    }
                    CheckBox {
                        objectName: "editAIPlantPublic"
                        Layout.fillWidth: true
                        text: qsTr("tADMIN_MARK_PUBLIC")
                        checked: root.logic.readPermission === "S"
                        onToggled: {
                            root.logic.readPermission = checked ? "S" : "USER+AI"
                            Log.debug("ui", "read_permission -> " + root.logic.readPermission)
                        }
                    }
                }
            }
            EditorSection {
                title: qsTr("tNUMBERS")
                PlantNumericSection {
                    age: root.logic.ageMax
                    yearsTillFirstFruit: root.logic.fruitsAfterYears
                    plantHeight: AttributeRules.readNumberOr(root.logic.height, 1)
                    plantWidth: AttributeRules.readNumberOr(root.logic.width, 1)
                    onAgeEdited: v => root.logic.ageMax = v
                    onYearsTillFirstFruitEdited: v => root.logic.fruitsAfterYears = v
                    onHeightEdited: v => root.logic.height = AttributeRules.decimalText(v)
                    onWidthEdited: v => root.logic.width = AttributeRules.decimalText(v)
                }
            }
        }
    }

    Component {
        id: locationTab
        Column {
            spacing: 12
            EditorSection {
                title: qsTr("tMAKRO")
                PlantClimateSlider {
                    lower: root.logic.climateMin
                    upper: root.logic.climateMax
                    onEdited: (a, b) => { root.logic.climateMin = a; root.logic.climateMax = b }
                }
                PlantFrostSlider {
                    lower: root.logic.frostresistanceMin
                    upper: root.logic.frostresistanceMax
                    onEdited: (a, b) => {
                        root.logic.frostresistanceMin = AttributeRules.roundHalfAway(a)
                        root.logic.frostresistanceMax = AttributeRules.roundHalfAway(b)
                    }
                }
                BiomeSelector {
                    value: root.logic.biomes
                    onEdited: v => root.logic.biomes = v
                }
            }
            EditorSection {
                title: qsTr("tMIKRO")
                ShadowSelector {
                    value: root.logic.shadowtolerance
                    onEdited: v => root.logic.shadowtolerance = v
                }
                PlantMoistSlider {
                    lower: root.logic.moisttoleranceMin
                    upper: root.logic.moisttoleranceMax
                    onEdited: (a, b) => {
                        root.logic.moisttoleranceMin = AttributeRules.roundHalfAway(a)
                        root.logic.moisttoleranceMax = AttributeRules.roundHalfAway(b)
                    }
                }
                SoilTypeSelector {
                    value: root.logic.soiltype
                    onEdited: v => root.logic.soiltype = v
                }
                GardenEditor.SoilFertilitySlider {
                    width: parent.width
                    level: root.logic.soilfertility
                    onReported: v => root.logic.soilfertility = v
                }
                LimeStoneSelector {
                    value: root.logic.limeStoneTolerant
                    onEdited: v => root.logic.limeStoneTolerant = v
                }
                PlantPhSlider {
                    lower: root.logic.phvalueMin
                    upper: root.logic.phvalueMax
                    onEdited: (a, b) => { root.logic.phvalueMin = a; root.logic.phvalueMax = b }
                }
            }
        }
    }

    Component {
        id: usageTab
        Column {
            spacing: 12
            EditorSection {
                title: qsTr("tUSAGE")
                Repeater {
                    model: [
                        {key: "tEDIBLERATING", property: "edibilityRating", max: 9, icon: "assets/images/mouth.png"},
                        {key: "tMEDICINALRATING", property: "medicineRating", max: 9, icon: "assets/images/heart.png"},
                        {key: "tOTHERUSERATING", property: "otheruseRating", max: 9, icon: "assets/images/hands.png"},
                        {key: "tOVERALLRATING", property: "overallRating", max: 33, icon: "assets/images/star.png"}
                    ]
                    RatingSlider {
                        objectName: "editAIPlantRating_" + modelData.property
                        labelKey: modelData.key
                        iconAsset: modelData.icon
                        min: 0
                        max: modelData.max
                        value: root.logic[modelData.property]
                        onEdited: v => root.logic[modelData.property] = Math.trunc(v)
                    }
                }
            }
            EditorSection {
                title: qsTr("tEDIBLE")
                UsageIconSelector {
                    objectName: "editAIPlantEdible"
                    title: qsTr("tEDIBLE")
                    icons: Search.SearchTables.ediblePartIcons
                    selected: root.logic.edibleSelection
                    onToggled: key => root.logic.toggleEdible(key)
                }
            }
            EditorSection {
                title: qsTr("tMEDICINAL")
                UsageIconSelector {
                    title: qsTr("tMEDICINAL")
                    icons: Search.SearchTables.medicinalUseIcons
                    selected: root.logic.medicineUse
                    onToggled: key => root.logic.toggleCode("medicineUse", key)
                }
            }
            EditorSection {
                title: qsTr("tOTHERUSE")
                UsageIconSelector {
                    title: qsTr("tOTHERUSE")
                    icons: Search.SearchTables.otherUseIcons
                    selected: root.logic.otherUses
                    onToggled: key => root.logic.toggleCode("otherUses", key)
                }
            }
        }
    }

    Component {
        id: textsTab
        Column {
            spacing: 12
            Label {
                objectName: "editAIPlantComingSoon"
                visible: !root.isAdmin
                width: parent.width
                topPadding: 40
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("tCOMING_SOON")
            }
            EditorSection {
                visible: root.isAdmin
                title: qsTr("tTEXTS")
                Repeater {
                    model: root.isAdmin ? AttributeRules.editorTextKeys() : []
                    TextArea {
                        objectName: "editAIPlantText_" + modelData
                        width: parent.width
                        placeholderText: modelData.replace(/_/g, " ")
                        wrapMode: TextEdit.Wrap
                        // Read once: the state follows the typing, not the other way round.
                        Component.onCompleted: text = root.logic.texts[modelData] || ""
                        onTextChanged: if (activeFocus) root.logic.setText(modelData, text)
                    }
                }
            }
        }
    }
}
