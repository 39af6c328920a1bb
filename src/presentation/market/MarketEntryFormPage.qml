// Creating or editing a market entry: offer or request, title, description, postal code,
// category and an optional last day. The submit button rests while saving; bad input keeps
// every value and names the field; a save opens the market page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Market

Page {
    id: page
    objectName: "marketEntryFormPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias form: form

    MarketEntryFormModel {
        id: form
        onSubmitted: (updated) => {
            // After an update the form and the entry's page stay beneath the market page;
            // a new entry's form gives way to it.
            SnackBars.show(qsTr("tENTRY_SUBMITTED"))
            if (updated)
                Destinations.activate({verb: "push", route: "MarketRoute"})
            else
                Destinations.activate({verb: "replace", route: "MarketRoute"})
        }
        onFailed: (message) => SnackBars.show(message, "error")
    }
    onRouteArgsChanged: form.initialEntry = routeArgs.initialEntry || ({})
    Component.onCompleted: form.initialEntry = routeArgs.initialEntry || ({})

    header: ToolBar {
        objectName: "marketFormAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "marketFormBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "marketFormHeading"
            anchors.centerIn: parent
            text: form.isNew ? qsTr("tCREATE_ENTRY") : qsTr("tUPDATE_ENTRY")
            font.pixelSize: 20
        }
    }

    Component {
        id: datePicker
        DatePickerDialog {
            objectName: "marketFormDatePicker"
            from: form.firstDay
            to: form.lastDay
            onPicked: day => form.availableUntil = day
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: fields.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: fields
            x: 16
            y: 16
            width: Math.min(parent.width - 32, 640)
            spacing: 10

            RowLayout {
                spacing: 16
                RadioButton {
                    objectName: "marketFormOffer"
                    text: qsTr("tOFFER")
                    checked: form.isOffer
                    onClicked: form.isOffer = true
                }
                RadioButton {
                    objectName: "marketFormRequest"
                    text: qsTr("tREQUEST")
                    checked: !form.isOffer
                    onClicked: form.isOffer = false
                }
            }
            FormField {
                name: "Title"
                label: qsTr("tTITLE")
                value: form.title
                error: form.titleError
                onEdited: text => form.title = text
            }
            Label { text: qsTr("tDESCRIPTION"); font.pixelSize: 12; color: "#616161" }
            TextArea {
                objectName: "marketFormDescription"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(Math.max(implicitHeight, 56), 4 * 22 + 24)
                wrapMode: TextArea.Wrap
                text: form.description
                onTextChanged: if (text !== form.description) form.description = text
            }
            Label {
                objectName: "marketFormDescriptionError"
                visible: form.descriptionError !== ""
                text: qsTr(form.descriptionError)
                color: Material.color(Material.Red)
                font.pixelSize: 12
            }
            FormField {
                name: "PostalCode"
                label: qsTr("tPOSTAL_CODE")
                value: form.postalCode
                error: form.postalCodeError
                onEdited: text => form.postalCode = text
            }
            Label { text: qsTr("tCATEGORY"); font.pixelSize: 12; color: "#616161" }
            ComboBox {
                id: categoryBox
                objectName: "marketFormCategory"
                Layout.fillWidth: true
                model: MarketVocabulary.categories
                displayText: currentIndex >= 0 ? qsTr(MarketVocabulary.categories[currentIndex]) : qsTr("tCATEGORY")
                currentIndex: MarketVocabulary.categories.indexOf(form.category)
                delegate: ItemDelegate {
                    objectName: "marketFormCategory_" + modelData
                    width: categoryBox.width
                    text: qsTr(modelData)
                    highlighted: categoryBox.highlightedIndex === index
                }
                onActivated: index => form.category = MarketVocabulary.categories[index]
            }
            Label {
                objectName: "marketFormCategoryError"
                visible: form.categoryError !== ""
                text: qsTr(form.categoryError)
                color: Material.color(Material.Red)
                font.pixelSize: 12
            }
            Label { text: qsTr("tAVAILABLE_UNTIL"); font.pixelSize: 12; color: "#616161" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    objectName: "marketFormDate"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    radius: 4
                    border.color: "black"
                    border.width: 1
                    color: "transparent"
                    Label {
                        objectName: "marketFormDateText"
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: form.availableUntilText !== "" ? form.availableUntilText : qsTr("tSELECT_DATE")
                        color: form.availableUntilText !== "" ? "#212121" : "#757575"
                    }
                    TapHandler {
                        onTapped: {
                            const start = form.pickerStart()
                            Dialogs.open(datePicker, page, {selectedDate: start})
                        }
                    }
                }
                ToolButton {
                    objectName: "marketFormClearDate"
                    visible: form.availableUntilText !== ""
                    text: "close"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 20
                    onClicked: form.availableUntil = null
                }
            }
            Button {
                objectName: "marketFormSubmit"
                Layout.topMargin: 8
                highlighted: true
                enabled: !form.saving
                text: "\u2713  " + qsTr("tSUBMIT")
                onClicked: form.submit()
            }
        }
    }

    // A labelled one-line field with its message under it.
    component FormField: ColumnLayout {
        id: field
        property string name
        property string label
        property string value
        property string error
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 2
        Label { text: field.label; font.pixelSize: 12; color: "#616161" }
        TextField {
            objectName: "marketForm" + field.name
            Layout.fillWidth: true
            text: field.value
            onTextEdited: field.edited(text)
        }
        Label {
            objectName: "marketForm" + field.name + "Error"
            visible: field.error !== ""
            text: qsTr(field.error)
            color: Material.color(Material.Red)
            font.pixelSize: 12
        }
    }
}
