// How much the community uses one plant: five cards with their counts and rank badges and
// the nicknames users gave it. The title row opens the top-100 dialog over this one.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantStats

Dialog {
    id: dialog
    objectName: "plantStatsPopup"

    property int plantId: 0
    readonly property alias stats: stats

    modal: true
    anchors.centerIn: parent
    width: Math.min(520, parent ? parent.width - 32 : 520)
    height: Math.min(implicitHeight, parent ? parent.height * 0.75 : 600)
    padding: 16
    background: Rectangle {
        radius: 20
        color: dialog.Material.dialogColor
    }

    onOpened: stats.load()

    PlantStatsModel {
        id: stats
        plantId: dialog.plantId
    }
    Component {
        id: top100Component
        PlantTop100Popup {}
    }

    component RankBadge: Rectangle {
        id: badge
        property int rank: 0
        readonly property var look: stats.rankBadge(rank)
        visible: look.visible
        implicitWidth: look.visible ? badgeRow.implicitWidth + 12 : 0
        implicitHeight: look.visible ? badgeRow.implicitHeight + 6 : 0
        radius: 20
        color: look.visible ? look.fillColor : "transparent"
        border.color: look.visible ? look.outlineColor : "transparent"
        border.width: 1
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 3
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 14
                text: badge.look.icon || ""
                color: badge.look.color || "transparent"
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 12
                font.bold: true
                text: badge.look.text || ""
                color: badge.look.color || "transparent"
            }
        }
    }

    component StatCard: Rectangle {
        id: card
        property string glyph
        property string labelKey
        property var value: 0
        property int rank: -1
        implicitHeight: cardRow.implicitHeight + 24
        radius: 16
        color: dialog.Material.theme === Material.Dark ? "#2c2c2c" : "white"
        border.color: Qt.rgba(0, 0, 0, 0.06)
        Rectangle {
            // The soft shadow under the card.
            z: -1
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.08)
        }
        RowLayout {
            id: cardRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            Label {
                font.family: "Material Icons"
                font.pixelSize: 28
                text: card.glyph
                color: "#4CAF50"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: qsTr(card.labelKey)
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "statValue"
                    text: String(card.value)
                    font.pixelSize: 18
                    font.bold: true
                }
            }
            RankBadge {
                objectName: "rankBadge"
                rank: card.rank
            }
        }
    }

    contentItem: Item {
        implicitHeight: stats.loading ? 120 : scroller.contentHeight
        implicitWidth: 400

        BusyIndicator {
            objectName: "plantStatsLoading"
            anchors.centerIn: parent
            running: stats.loading
            visible: stats.loading
        }

        Flickable {
            id: scroller
            objectName: "plantStatsContent"
            anchors.fill: parent
            visible: !stats.loading
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: column
                width: scroller.width
                spacing: 12

                ItemDelegate {
                    objectName: "plantStatsTitle"
                    Layout.fillWidth: true
                    padding: 4
                    contentItem: RowLayout {
                        spacing: 8
                        Label { font.family: "Material Icons"; font.pixelSize: 26; text: "bar_chart"; color: "#2E7D32" }
                        Label {
                            Layout.fillWidth: true
                            text: qsTr("tPLANT_STATISTICS")
                            font.pixelSize: 20
                            font.bold: true
                            font.underline: true
                            wrapMode: Text.Wrap
                        }
                        Label { font.family: "Material Icons"; font.pixelSize: 22; text: "touch_app"; color: "#1E88E5" }
                    }
                    onClicked: Dialogs.open(top100Component, dialog.contentItem, {})
                }

                // The rows stand in a Column: a layout of this Qt may still read a row a new
                // model has just destroyed when its size changes before its next polish.
                Column {
                    id: cardRows
                    Layout.fillWidth: true
                    spacing: 12
                    visible: cardRepeater.count > 0
                    Repeater {
                        id: cardRepeater
                        model: stats.cards
                        delegate: StatCard {
                            required property var modelData
                            required property int index
                            objectName: "statCard" + index
                            width: cardRows.width
                            glyph: modelData.icon
                            labelKey: modelData.labelKey
                            value: modelData.value
                            rank: modelData.rank
                        }
                    }
                }

                ColumnLayout {
                    objectName: "plantStatsNicknames"
                    visible: stats.nicknames.length > 0
                    Layout.fillWidth: true
                    spacing: 6
                    Label {
                        text: qsTr("tNICKNAMES")
                        font.bold: true
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: stats.nicknames
                            delegate: Rectangle {
                                required property string modelData
                                objectName: "nicknameChip"
                                property string text: modelData
                                width: chipLabel.implicitWidth + 20
                                height: chipLabel.implicitHeight + 10
                                radius: height / 2
                                color: Qt.rgba(0x4C / 255, 0xAF / 255, 0x50 / 255, 0.12)
                                Label {
                                    id: chipLabel
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
