// Adding many plants in one go from a list in the plant grammar: typed, dictated, or the
// answer of an outside AI chat to the prompt offered here, checked into tiles first.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.AddPlants

PlantBatchPageFrame {
    id: page
    objectName: "addPlantsPage"

    heading: qsTr("tADD_PLANTS")
    batch: model

    AddPlantsPageModel {
        id: model
        garden: page.routeArgs.garden || ({})
        Component.onCompleted: start()
    }

    Label {
        objectName: "addPlantsIntro"
        Layout.fillWidth: true
        text: qsTr("tADD_TWO_WAYS")
        wrapMode: Text.Wrap
    }

    CustomExpansionTile {
        objectName: "addByWritingSection"
        Layout.fillWidth: true
        title: qsTr("tADD_BY_WRITING")
        titleFont: Qt.font({pixelSize: 16, bold: true})
        Label {
            objectName: "addPlantsManual"
            x: 16
            width: parent.width - 32
            text: qsTr("ADDPLANTS_MANUAL_TEXT")
            wrapMode: Text.Wrap
        }
    }

    CustomExpansionTile {
        objectName: "addWithChatSection"
        Layout.fillWidth: true
        title: qsTr("tADD_WITH_GPT")
        titleFont: Qt.font({pixelSize: 16, bold: true})
        TextEdit {
            objectName: "addPlantsPrompt"
            x: 16
            width: parent.width - 32
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: page.Material.foreground
            selectionColor: page.Material.accent
            // A TextEdit is no control: it takes the page's font, as the labels do.
            font.family: page.font.family
            font.pixelSize: 14
            text: qsTr("ADDPLANTS_EXPLANATION_TEXT") + qsTr("ADDPLANTS_EXAMPLE_TEXT")
        }
    }

    RowLayout {
        Layout.fillWidth: true
        IconTextButton {
            objectName: "copyPrompt"
            flat: true
            iconName: "content_copy"
            label: qsTr("tCOPY_PROMPT")
            onClicked: model.copyPrompt(false)
        }
        Item { Layout.fillWidth: true }
        IconTextButton {
            objectName: "copyPromptWithEntry"
            flat: true
            iconName: "content_copy"
            label: qsTr("tCOPY_PROMPT+ENTRY")
            onClicked: model.copyPrompt(true)
        }
    }

    Label {
        Layout.fillWidth: true
        text: qsTr("tENTER_PLANTNAMES")
        font.pixelSize: 13
        color: page.Material.accent
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        ScrollView {
            id: inputScroll
            Layout.fillWidth: true
            // One to three lines; longer lists scroll.
            Layout.preferredHeight: Math.min(Math.max(plantNames.implicitHeight, 48), 3 * 20 + 28)
            TextArea {
                id: plantNames
                objectName: "plantNamesField"
                placeholderText: qsTr("tPLANTNAMES_EXAMPLE")
                wrapMode: TextArea.Wrap
                text: model.text
                onTextChanged: model.text = text
            }
        }
        ToolButton {
            objectName: "dictateButton"
            text: model.listening ? "stop" : "mic"
            font.family: "Material Icons"
            font.pixelSize: 22
            font.capitalization: Font.MixedCase
            Material.foreground: model.listening ? Material.color(Material.Red) : page.Material.foreground
            onClicked: model.listening ? model.stopDictation() : model.startDictation()
        }
        ToolButton {
            objectName: "copyPlantNames"
            text: "content_copy"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            onClicked: model.copyText()
        }
    }

    IconTextButton {
        objectName: "checkPlants"
        Layout.alignment: Qt.AlignHCenter
        iconName: "search"
        label: qsTr("tCHECK_PLANTS")
        onClicked: model.check()
    }
}
