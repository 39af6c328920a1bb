// A coach step's long explanation in a bottom sheet that opens at 0.6 of the window's height and
// drags up to 0.9; guide steps add the pruning school's method page, the pruning guide and the
// tree-warden finder.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Pruning

Drawer {
    id: sheet
    objectName: "pruningDetailsSheet"

    property string titleKey
    property string detailKey
    property bool guideLinks: false
    readonly property real hostHeight: parent ? parent.height : 800
    property real heightFactor: 0.6

    edge: Qt.BottomEdge
    width: parent ? parent.width : 420
    height: hostHeight * heightFactor
    modal: true
    interactive: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: sheet.Material.background
        radius: 20
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    function openGuide() {
        sheet.close()
        Destinations.activate({verb: "push", route: "TreeCareRoute", args: {}})
    }

    contentItem: ColumnLayout {
        spacing: 0
        Item {
            objectName: "pruningDetailsHandle"
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: Qt.rgba(sheet.Material.foreground.r, sheet.Material.foreground.g,
                               sheet.Material.foreground.b, 0.3)
            }
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startFactor: 0.6
                onActiveChanged: if (active) startFactor = sheet.heightFactor
                onTranslationChanged: {
                    const factor = startFactor - translation.y / Math.max(1, sheet.hostHeight)
                    sheet.heightFactor = Math.max(0.6, Math.min(0.9, factor))
                }
            }
        }
        Flickable {
            id: list
            objectName: "pruningDetailsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: body.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: body
                x: 20
                width: list.width - 40
                spacing: 12
                Label {
                    objectName: "pruningDetailsTitle"
                    Layout.fillWidth: true
                    text: sheet.titleKey ? qsTr(sheet.titleKey) : ""
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "pruningDetailsText"
                    Layout.fillWidth: true
                    text: sheet.detailKey ? qsTr(sheet.detailKey) : ""
                    wrapMode: Text.Wrap
                }
                MenuSeparator {
                    visible: sheet.guideLinks
                    Layout.fillWidth: true
                }
                Repeater {
                    // The rows stay and hide: a layout of this Qt may still read a row a new
                    // model has just destroyed.
                    model: [{name: "pruningLearnMethod", icon: "school", key: "tPRUNE_LEARN_OESCHBERG", site: true},
                            {name: "pruningOpenGuide", icon: "menu_book", key: "tPRUNE_OPEN_RATGEBER", site: false},
                            {name: "pruningFindArborist", icon: "public", key: "tPRUNE_FIND_ARBORIST", site: true}]
                    Button {
                        id: link
                        objectName: modelData.name
                        visible: sheet.guideLinks
                        Layout.fillWidth: true
                        flat: true
                        enabled: !modelData.site || PruningGuideLinks.available
                        contentItem: RowLayout {
                            spacing: 8
                            Label {
                                text: modelData.icon
                                font.family: "Material Icons"
                                font.pixelSize: 20
                                color: link.enabled ? sheet.Material.accent : sheet.Material.hintTextColor
                            }
                            Label {
                                Layout.fillWidth: true
                                text: qsTr(modelData.key)
                                wrapMode: Text.Wrap
                                color: link.enabled ? sheet.Material.accent : sheet.Material.hintTextColor
                            }
                        }
                        onClicked: {
                            if (modelData.name === "pruningLearnMethod")
                                PruningGuideLinks.openMethodPage()
                            else if (modelData.name === "pruningFindArborist")
                                PruningGuideLinks.openArboristFinder()
                            else
                                sheet.openGuide()
                        }
                    }
                }
            }
        }
    }
}
