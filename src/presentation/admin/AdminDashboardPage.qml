// The content reports board: filters by type and status, four counters and the newest
// reports, each with its status to change and its details to open.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Admin

Page {
    id: page
    objectName: "adminDashboardPage"

    readonly property alias board: boardModel

    ReportBoardModel {
        id: boardModel
        objectName: "reportBoardModel"
        Component.onCompleted: load()
        onNotice: (text, tone) => SnackBars.show(text, tone)
    }
    ReportActions { id: reportActions; board: boardModel }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            objectName: "adminDashboardBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Admin Board"
            font.pixelSize: 20
        }
        ToolButton {
            objectName: "reportsRefresh"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            text: "refresh"
            ToolTip.visible: hovered
            ToolTip.text: "Refresh Reports"
            onClicked: boardModel.load()
        }
    }

    Column {
        id: boardColumn
        x: 12
        y: 12
        width: page.width - 24
        spacing: 12

        Row {
            width: boardColumn.width
            spacing: 12
            ReportFilterBox {
                width: (boardColumn.width - 12) / 2
                name: "Type"
                iconName: "filter_alt"
                items: boardModel.typeItems
                value: boardModel.typeFilter
                onChosen: (value) => boardModel.typeFilter = value
            }
            ReportFilterBox {
                width: (boardColumn.width - 12) / 2
                name: "Status"
                iconName: "flag"
                items: boardModel.statusItems
                value: boardModel.statusFilter
                onChosen: (value) => boardModel.statusFilter = value
            }
        }
        Flow {
            width: boardColumn.width
            spacing: 8
            Repeater {
                // The four counters: fixed for the row's life.
                model: [
                    {label: "Total", key: "total", tint: "#1e88e5", icon: "assignment"},
                    {label: "Pending", key: "pending", tint: "#fb8c00", icon: "hourglass_empty"},
                    {label: "Resolved", key: "resolved", tint: "#43a047", icon: "check_circle"},
                    {label: "Dismissed", key: "dismissed", tint: "#757575", icon: "cancel"}
                ]
                delegate: StatCard {
                    required property var modelData
                    objectName: "reportCounter" + modelData.label
                    width: (boardColumn.width - 24) / 4
                    label: modelData.label
                    value: String(boardModel[modelData.key])
                    tint: modelData.tint
                    iconName: modelData.icon
                }
            }
        }
        Rectangle { width: boardColumn.width; height: 1; color: Qt.rgba(0, 0, 0, 0.12) }
    }

    Item {
        anchors.top: boardColumn.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        BusyIndicator {
            anchors.centerIn: parent
            running: boardModel.state === "loading"
            visible: running
        }
        Label {
            objectName: "reportsEmpty"
            anchors.centerIn: parent
            visible: boardModel.state !== "loading" && (boardModel.state !== "loaded" || boardModel.reports.length === 0)
            text: boardModel.state === "loaded" ? "No reports found" : "No reports available"
            font.italic: boardModel.state === "loaded"
        }
        ListView {
            id: list
            objectName: "reportsList"
            anchors.fill: parent
            visible: boardModel.state === "loaded"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: boardModel.reports
            delegate: Column {
                required property var modelData
                width: list.width
                ReportListItem { width: parent.width; report: modelData; board: boardModel; actions: reportActions }
                Rectangle { width: parent.width; height: 1; color: Qt.rgba(0, 0, 0, 0.12) }
            }
        }
    }
}
