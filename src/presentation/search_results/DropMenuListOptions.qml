// The app bar's view options: a menu with the current view, sorting, grouping, direction
// and card design; each entry opens a sheet of the choices for it.
import QtQuick
import Hortana.SearchResults
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

ToolButton {
    id: button
    objectName: "dropMenuListOptions"

    property color foreground: "white"

    readonly property var viewLabels: ({
        ListView: "tLISTVIEW", ListViewExpanded: "tLISTVIEW_EXPANDED", ListViewCardSmall: "tCARDVIEWSMALL",
        ListViewCardLarge: "tCARDVIEWLARGE"
    })
    readonly property var sheets: ({
        view: [
            {labelKey: "tCARDVIEWLARGE", icon: "photo_library", act: () => options.setViewType("ListViewCardLarge")},
            {labelKey: "tLISTVIEW", icon: "list", act: () => options.setViewType("ListView")},
            {labelKey: "tCARDVIEWSMALL", icon: "grid_view", act: () => options.setViewType("ListViewCardSmall")},
            {labelKey: "tLISTVIEWEXPANDED", icon: "unfold_more", act: () => options.setViewType("ListViewExpanded")},
            {labelKey: "tGRIDVIEW1", icon: "crop_square", act: () => options.chooseGrid(1)},
            {labelKey: "tGRIDVIEW2", icon: "grid_view", act: () => options.chooseGrid(2)},
            {labelKey: "tGRIDVIEW3", icon: "grid_on", act: () => options.chooseGrid(3)}
        ],
        sorting: [
            {labelKey: "tPLANTNAME", icon: "sort_by_alpha", act: () => options.setSorting("PLANTNAME")},
            {labelKey: "tLATINNAME", icon: "sort_by_alpha", act: () => options.setSorting("LATINNAME")},
            {labelKey: "tHEIGHT", icon: "height", act: () => options.setSorting("HEIGHT")},
            {labelKey: "tGROWRATE", icon: "height", act: () => options.setSorting("GROWRATE")}
        ],
        grouping: [
            {labelKey: "tCATEGORY", icon: "category", act: () => options.setGrouping("CATEGORY")},
            {labelKey: "tLAYER", icon: "layers", act: () => options.setGrouping("LAYER")},
            {labelKey: "tFAMILY", icon: "line_style", act: () => options.setGrouping("FAMILY")},
            {labelKey: "tNONE", icon: "format_list_numbered", act: () => options.setGrouping("NONE")}
        ],
        design: [
            {labelKey: "tHORTAPLAYCARD_TCG", icon: "brightness_5", act: () => options.setDesign("HortaplayTCG")},
            {labelKey: "tHORTAPLAYCAP_FRONT", icon: "brightness_5", act: () => options.setDesign("Cap")},
            {labelKey: "tHORTAPLAYCAP_BACK", icon: "brightness_1", act: () => options.setDesign("Circle")},
            {labelKey: "tPHOTOFRUIT", icon: "brightness_1", act: () => options.setDesign("PhotoFruit")},
            {labelKey: "tPHOTOBLOSSOMF", icon: "brightness_1", act: () => options.setDesign("PhotoBlossomF")}
        ],
        direction: [
            {labelKey: "tASCENDING", icon: "north", act: () => options.setDirection("ASC")},
            {labelKey: "tDESCENDING", icon: "south", act: () => options.setDirection("DESC")}
        ]
    })

    // The view entry's value: the grid with its column count, else the list style.
    function viewText() {
        return options.viewType === "GridView" ? qsTr("tGRIDVIEW") + options.columns : qsTr(viewLabels[options.viewType])
    }

    ResultOptionsModel { id: options }

    font.family: "Material Icons"
    font.pixelSize: 24
    font.capitalization: Font.MixedCase
    text: "list"
    Material.foreground: foreground
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tVIEW")
    onClicked: menu.open()

    Menu {
        id: menu
        objectName: "listOptionsMenu"
        y: button.height
        Entry { name: "listView"; labelKey: "tVIEW"; sheet: "view"; value: button.viewText() }
        Entry { name: "sorting"; labelKey: "tSORTING"; sheet: "sorting"; value: qsTr("t" + options.sorting) }
        Entry { name: "grouping"; labelKey: "tGROUPING"; sheet: "grouping"; value: qsTr("t" + options.grouping) }
        Entry {
            name: "sortingDirection"; labelKey: "tDIRECTION"; sheet: "direction"
            value: qsTr(options.direction === "ASC" ? "tASCENDING" : "tDESCENDING")
        }
        // The design's own name, untranslated.
        Entry { name: "activeDesign"; labelKey: "tDESIGN"; sheet: "design"; value: options.design }
    }

    // One menu entry, named as the app's menu values (AppSettings.Menu).
    component Entry: MenuItem {
        id: entry
        property string name
        property string labelKey
        property string sheet
        property string value
        objectName: "menuEntry_" + name
        height: 48
        contentItem: RowLayout {
            Label { text: qsTr(entry.labelKey) + ": "; font.pixelSize: 14 }
            Label {
                objectName: "menuValue_" + entry.name
                Layout.fillWidth: true
                text: entry.value
                font.pixelSize: 14
                color: entry.Material.hintTextColor
                elide: Text.ElideRight
            }
        }
        onTriggered: Dialogs.open(sheetComponent, button, {choices: button.sheets[entry.sheet]})
    }

    Component {
        id: sheetComponent
        Dialog {
            id: sheet
            objectName: "listOptionsSheet"
            property var choices: []
            modal: true
            width: Math.min(parent ? parent.width : 400, 520)
            x: parent ? (parent.width - width) / 2 : 0
            y: parent ? parent.height - height : 0
            padding: 0
            topPadding: 12
            background: Rectangle {
                color: sheet.Material.dialogColor
                radius: 10
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 10; color: parent.color }
            }
            contentItem: Column {
                Repeater {
                    model: sheet.choices
                    delegate: ItemDelegate {
                        objectName: "sheetChoice_" + modelData.labelKey
                        width: sheet.width
                        leftPadding: 15
                        contentItem: Row {
                            spacing: 5
                            Label { font.family: "Material Icons"; font.pixelSize: 22; text: modelData.icon
                                    anchors.verticalCenter: parent.verticalCenter }
                            Label { text: qsTr(modelData.labelKey); font.pixelSize: 18; font.bold: true
                                    anchors.verticalCenter: parent.verticalCenter }
                        }
                        onClicked: {
                            modelData.act()
                            sheet.close()
                        }
                    }
                }
                Rectangle { width: sheet.width; height: 2; color: Qt.rgba(0, 0, 0, 0.12) }
                Button {
                    objectName: "sheetCancel"
                    width: sheet.width - 24
                    x: 12
                    highlighted: true
                    text: qsTr("tCANCEL")
                    onClicked: sheet.close()
                }
            }
        }
    }
}
