// The planners' app bar, 120 high: back, the title and a menu (background, save, export
// as image) above a row of new, save, load, undo and redo at the left and the categories
// switch at the right. The page gives the handlers; every button is always enabled.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

ToolBar {
    id: bar
    objectName: "gardenPlanningAppBar"

    property string title
    property bool showCategories: true
    property bool canGoBack: true

    signal undoRequested()
    signal redoRequested()
    signal pickBackgroundRequested()
    signal saveRequested()
    signal exportRequested()
    signal newRequested()
    signal backRequested()
    signal showCategoriesToggled(bool show)

    implicitHeight: 120
    Material.background: Material.primary
    Material.foreground: "white"

    component BarButton: ToolButton {
        id: button
        property string glyph
        property string tip
        implicitWidth: 48
        implicitHeight: 48
        padding: 0
        ToolTip.visible: tip !== "" && hovered
        ToolTip.text: tip
        contentItem: Label {
            text: button.glyph
            font.family: "Material Icons"
            font.pixelSize: 24
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 70
            spacing: 0
            BarButton {
                objectName: "gardenPlanningBack"
                visible: bar.canGoBack
                glyph: "arrow_back"
                onClicked: bar.backRequested()
            }
            Label {
                objectName: "gardenPlanningTitle"
                Layout.fillWidth: true
                Layout.leftMargin: bar.canGoBack ? 8 : 16
                text: bar.title
                font.pixelSize: 20
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            BarButton {
                id: menuButton
                objectName: "gardenPlanningMenu"
                glyph: "more_vert"
                onClicked: menu.open()
                Menu {
                    id: menu
                    objectName: "gardenPlanningMenuList"
                    y: menuButton.height
                    Repeater {
                        model: [
                            {value: "background", key: "tPLANNER_PICK_BACKGROUND", icon: "image", color: "#2196F3"},
                            {value: "save", key: "tPLANNER_SAVE", icon: "save", color: "#4CAF50"},
                            {value: "export", key: "tPLANNER_EXPORT_IMAGE", icon: "download", color: "#FF9800"}
                        ]
                        MenuItem {
                            id: entry
                            required property var modelData
                            objectName: "gardenPlanningMenu_" + modelData.value
                            height: 48
                            implicitWidth: leftPadding + rightPadding + contentItem.implicitWidth
                            contentItem: Row {
                                spacing: 8
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.modelData.icon
                                    font.family: "Material Icons"
                                    font.pixelSize: 24
                                    color: entry.modelData.color
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: qsTr(entry.modelData.key)
                                    color: Material.color(Material.Grey, Material.Shade700)
                                }
                            }
                            onTriggered: {
                                if (modelData.value === "background")
                                    bar.pickBackgroundRequested()
                                else if (modelData.value === "save")
                                    bar.saveRequested()
                                else
                                    bar.exportRequested()
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            spacing: 0
            BarButton {
                objectName: "gardenPlanningNew"
                glyph: "create_new_folder"
                tip: qsTr("tPLANNER_NEW")
                onClicked: bar.newRequested()
            }
            BarButton {
                objectName: "gardenPlanningSave"
                glyph: "save"
                tip: qsTr("tPLANNER_SAVE")
                onClicked: bar.saveRequested()
            }
            BarButton {
                objectName: "gardenPlanningLoad"
                glyph: "folder_open"
                tip: qsTr("tPLANNER_LOAD")
                onClicked: SnackBars.show(qsTr("tPLANNER_LOAD_NOT_BUILT"), "plain", 4000)
            }
            BarButton {
                objectName: "gardenPlanningUndo"
                glyph: "undo"
                onClicked: bar.undoRequested()
            }
            BarButton {
                objectName: "gardenPlanningRedo"
                glyph: "redo"
                onClicked: bar.redoRequested()
            }
            Item { Layout.fillWidth: true }
            BarButton {
                objectName: "gardenPlanningCategories"
                glyph: bar.showCategories ? "info_outline" : "info"
                tip: qsTr("tPLANNER_SHOW_CATEGORIES")
                onClicked: bar.showCategoriesToggled(!bar.showCategories)
            }
        }
    }
}
