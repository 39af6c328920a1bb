// Which edible parts and uses, medicinal uses and other uses the garden's living plants
// cover, each group with its progress and an icon grid; an icon opens the plants that have
// the feature or, when none has it, catalogue plants with it that suit the garden.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Dashboard

Column {
    id: summary
    objectName: "gardenSelfSufficiency"

    property GardenHandle garden
    readonly property var groups: {
        if (summary.garden)
            summary.garden.plantCount
        return DashboardFigures.selfSufficiencyGroups(summary.garden)
    }

    width: parent ? parent.width : 400
    spacing: 16

    function tapIcon(icon) {
        if (icon.count > 0)
            Dialogs.open(plantsDialog, summary, {titleText: qsTr(icon.tooltipKey),
                                                 tiles: DashboardFigures.featureTiles(summary.garden, icon.name),
                                                 featureName: icon.name})
        else
            lookup.lookup(icon.name, summary.garden)
    }

    AlternativePlantsLookup {
        id: lookup
        onFound: (feature, count) => {
            if (count === 0)
                SnackBars.show(qsTr("tNO_ALTERNATIVE_PLANTS"), "plain")
            else
                Dialogs.open(plantsDialog, summary, {titleText: qsTr("t" + feature.toUpperCase()), tiles: lookup.tiles,
                                                     alternatives: true})
        }
    }

    Repeater {
        model: summary.groups
        Column {
            objectName: "featureGroup_" + modelData.group
            readonly property string countText: modelData.found + "/" + modelData.total
            width: summary.width
            spacing: 4
            RowLayout {
                width: parent.width
                Label {
                    Layout.fillWidth: true
                    text: qsTr(modelData.titleKey)
                    font.pixelSize: 16
                    font.bold: true
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "featureGroupCount"
                    visible: modelData.total > 0
                    text: modelData.found + "/" + modelData.total
                    font.pixelSize: 12
                }
            }
            Rectangle {
                objectName: "featureGroupProgress"
                readonly property color barColor: modelData.color
                visible: modelData.total > 0
                width: parent.width
                height: 6
                radius: 3
                color: "#E0E0E0"
                Rectangle {
                    width: parent.width * modelData.fraction
                    height: parent.height
                    radius: 3
                    color: modelData.color
                }
            }
            Flow {
                width: parent.width
                spacing: 8
                topPadding: 4
                Repeater {
                    model: modelData.icons
                    Item {
                        objectName: "featureIcon_" + modelData.name
                        readonly property int count: modelData.count
                        readonly property bool present: modelData.present
                        width: 50
                        height: 50
                        SafeAssetImage {
                            anchors.fill: parent
                            path: modelData.icon
                            fit: Image.PreserveAspectFit
                            opacity: modelData.present ? 1 : 0.3
                        }
                        Rectangle {
                            objectName: "featureBadge"
                            visible: modelData.count > 0
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.rightMargin: -4
                            anchors.topMargin: -4
                            width: Math.max(badgeText.implicitWidth + 4, height)
                            height: badgeText.implicitHeight + 4
                            radius: height / 2
                            color: "#43A047"
                            Label {
                                id: badgeText
                                anchors.centerIn: parent
                                text: modelData.count
                                color: "white"
                                font.bold: true
                                font.pixelSize: 16
                            }
                        }
                        HoverHandler { id: iconHover }
                        ToolTip.visible: iconHover.hovered
                        ToolTip.text: qsTr(modelData.tooltipKey)
                        TapHandler { onTapped: summary.tapIcon(modelData) }
                    }
                }
            }
        }
    }
    BusyIndicator {
        objectName: "alternativesBusy"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: lookup.busy
        running: lookup.busy
    }

    Component {
        id: plantsDialog
        Dialog {
            id: dialog
            objectName: "featurePlantsDialog"
            property string titleText
            property var tiles: []
            property string featureName
            property bool alternatives: false
            modal: true
            anchors.centerIn: parent
            width: Math.min(600, (parent ? parent.width : 632) - 32)
            height: Math.min(600, (parent ? parent.height : 632) - 32)
            title: titleText
            footer: DialogButtonBox {
                Button {
                    text: qsTr("tCLOSE")
                    flat: true
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
            }
            contentItem: PlantListGridPhotos {
                tiles: dialog.tiles
                onTileTapped: index => {
                    if (dialog.alternatives)
                        lookup.openTile(index)
                    else
                        DashboardFigures.openFeatureTile(summary.garden, dialog.featureName, index)
                }
            }
        }
    }
}
