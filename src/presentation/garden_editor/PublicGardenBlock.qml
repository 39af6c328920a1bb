// What a garden shows when it is public: postal code, country, owner, description and tags.
// The fields start empty; a stored value is replaced only by what the user types.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenEditor

ColumnLayout {
    id: block
    objectName: "publicGardenBlock"

    required property GardenForm form
    // What the country box reads while no country has been picked here.
    property string countryFallback: qsTr("select_country")
    signal countryRequested()

    spacing: 8

    component Hint: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Material.foreground
        opacity: 0.8
    }

    Hint { text: qsTr("tGARDEN_PUBLIC_HINT"); font.italic: true }

    Hint { text: qsTr("tGARDEN_POSTALCODE_HINT") }
    TextField {
        objectName: "postalCodeField"
        Layout.fillWidth: true
        placeholderText: qsTr("tGARDEN_POSTALCODE_HINT")
        maximumLength: 10
        validator: RegularExpressionValidator { regularExpression: /[A-Za-z0-9\s-]{0,10}/ }
        selectByMouse: true
        onTextEdited: block.form.typePostalCode(text)
    }

    Hint { text: qsTr("tGARDEN_COUNTRY_HINT") }
    AbstractButton {
        id: countryBox
        objectName: "countryBox"
        Layout.fillWidth: true
        implicitHeight: 52
        focusPolicy: Qt.StrongFocus
        Accessible.name: qsTr("select_country")
        onClicked: block.countryRequested()
        background: Rectangle {
            radius: 4
            color: countryBox.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
            border.width: countryBox.visualFocus ? 2 : 1
            border.color: countryBox.visualFocus ? countryBox.Material.accentColor : Qt.rgba(0, 0, 0, 0.38)
        }
        contentItem: RowLayout {
            spacing: 10
            Label {
                objectName: "countryBoxText"
                Layout.leftMargin: 12
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: block.form.pickedCountryName !== "" ? block.form.pickedCountryName : block.countryFallback
            }
            CountryFlag {
                objectName: "countryBoxFlag"
                visible: block.form.pickedCountryName !== ""
                code: block.form.countryCode
                radius: 2
                Layout.preferredWidth: 26
                Layout.preferredHeight: 16
            }
            Label {
                Layout.rightMargin: 12
                font.family: "Material Icons"
                font.pixelSize: 20
                text: "arrow_drop_down"
            }
        }
    }

    Hint { text: qsTr("tSHOW_OWNER_HINT") }
    CheckBox {
        objectName: "showOwnerCheck"
        text: qsTr("tSHOW_OWNER")
        checked: block.form.showOwner
        onToggled: block.form.showOwner = checked
    }

    Hint { text: qsTr("tPUBLIC_DESCRIPTION_HINT") }
    ScrollView {
        Layout.fillWidth: true
        // Up to five lines, then the text scrolls.
        Layout.preferredHeight: Math.min(description.implicitHeight, description.font.pixelSize * 1.4 * 5 + 24)
        TextArea {
            id: description
            objectName: "descriptionField"
            placeholderText: qsTr("tPUBLIC_DESCRIPTION_HINT")
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            // TextArea has no length limit of its own.
            onTextChanged: {
                const kept = block.form.typeDescription(text)
                if (kept !== text) {
                    const at = Math.min(cursorPosition, kept.length)
                    text = kept
                    cursorPosition = at
                }
            }
        }
    }

    Hint { text: qsTr("tTAGS_HINT") }
    Label {
        Layout.fillWidth: true
        text: qsTr("tADD_NEW_TAG")
        font.bold: true
    }
    RowLayout {
        Layout.fillWidth: true
        TextField {
            id: tagField
            objectName: "tagField"
            Layout.fillWidth: true
            placeholderText: qsTr("tINSERT_NEW_TAG") + " – " + qsTr("tTAG_HINT")
            selectByMouse: true
            onAccepted: block.addTag()
        }
        ToolButton {
            objectName: "addTagButton"
            text: "arrow_forward"
            font.family: "Material Icons"
            font.pixelSize: 22
            font.capitalization: Font.MixedCase
            ToolTip.visible: hovered
            ToolTip.text: qsTr("tADD")
            onClicked: block.addTag()
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: block.form.tags
            Rectangle {
                objectName: "tagChip_" + modelData
                height: 32
                width: chipRow.implicitWidth + 20
                radius: 16
                color: Qt.rgba(0, 0, 0, 0.08)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 4
                    Label {
                        text: modelData
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    ToolButton {
                        objectName: "tagChipDelete_" + modelData
                        width: 24
                        height: 24
                        padding: 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: "cancel"
                        font.family: "Material Icons"
                        font.pixelSize: 16
                        font.capitalization: Font.MixedCase
                        onClicked: block.form.removeTag(modelData)
                    }
                }
            }
        }
    }

    function addTag() {
        if (form.addTag(tagField.text))
            tagField.text = ""
    }
}
