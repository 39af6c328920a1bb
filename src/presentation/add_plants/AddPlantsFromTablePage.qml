// Adding many plants in one go from a table: rows copied from a spreadsheet or columns
// aligned by spaces, with or without a header row, checked into tiles first.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.AddPlants

PlantBatchPageFrame {
    id: page
    objectName: "addPlantsFromTablePage"

    heading: qsTr("tADD_PLANTS_FROM_TABLE")
    batch: model

    AddPlantsFromTablePageModel {
        id: model
        garden: page.routeArgs.garden || ({})
        Component.onCompleted: start()
    }

    Label {
        objectName: "tableImportIntro"
        Layout.fillWidth: true
        text: qsTr("tTABLE_IMPORT_INTRO")
        wrapMode: Text.Wrap
    }

    CustomExpansionTile {
        objectName: "tableHowItWorks"
        Layout.fillWidth: true
        title: qsTr("tHOW_IT_WORKS")
        titleFont: Qt.font({pixelSize: 16, bold: true})
        Label {
            objectName: "tableImportExplanation"
            x: 16
            width: parent.width - 32
            text: qsTr("tTABLE_IMPORT_EXPLANATION")
            wrapMode: Text.Wrap
        }
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("tPASTE_TABLE_HERE")
        font.pixelSize: 13
        color: page.Material.accent
    }
    ScrollView {
        Layout.fillWidth: true
        // At least eight lines of the monospaced text.
        Layout.preferredHeight: Math.max(tableField.implicitHeight, 8 * tableMetrics.height + 24)
        TextArea {
            id: tableField
            objectName: "tableField"
            placeholderText: qsTr("tPASTE_TABLE_HINT")
            font.family: "monospace"
            font.pixelSize: 13
            wrapMode: TextArea.NoWrap
            leftPadding: 10
            rightPadding: 10
            topPadding: 10
            bottomPadding: 10
            text: model.text
            onTextChanged: model.text = text
            background: Rectangle {
                radius: 4
                color: "transparent"
                border.width: tableField.activeFocus ? 2 : 1
                border.color: tableField.activeFocus ? page.Material.accent : page.Material.hintTextColor
            }
        }
    }
    FontMetrics {
        id: tableMetrics
        font: tableField.font
    }

    Flow {
        Layout.fillWidth: true
        spacing: 12
        IconTextButton {
            objectName: "pasteTable"
            iconName: "content_paste"
            label: qsTr("tPASTE_FROM_CLIPBOARD")
            onClicked: model.pasteFromClipboard()
        }
        IconTextButton {
            objectName: "checkTable"
            iconName: "search"
            label: qsTr("tCHECK_PLANTS")
            enabled: !model.loading
            onClicked: model.check()
        }
    }

    BusyIndicator {
        objectName: "tableLoading"
        visible: model.loading
        running: visible
        Layout.alignment: Qt.AlignHCenter
    }
}
