// The signed-in user's rating of a plant: three tappable rating icons, the slider of the
// open category (1 to 9 in whole steps), and the buttons to submit, update or delete it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantDetails

ColumnLayout {
    id: root
    objectName: "plantRatingsSliders"

    property string plantId
    // The user's rating {edibility, medicinal, otherUse, createdAt}, or null when none.
    property var existingRating: null
    // The community tab's model that sends the rating.
    property var model: null
    // The rating went out (or was deleted): the sheet closes.
    signal done()

    readonly property bool hasExisting: existingRating !== null && existingRating !== undefined
    readonly property var valueKeys: ({ "edibility": "edibility", "medicinal": "medicinal", "other_use": "otherUse" })
    // Whole numbers 1 to 9, or undefined for not rated.
    property var values: ({})
    property string openCategory: ""
    property bool busy: false
    readonly property var openValue: openCategory !== "" ? values[valueKeys[openCategory]] : undefined

    function valueOf(category) { return values[valueKeys[category]] }
    function onIconTap(category) { openCategory = openCategory === category ? "" : category }
    function setOpenValue(position) {
        const key = valueKeys[openCategory]
        if (key === undefined)
            return
        const next = Object.assign({}, values)
        next[key] = Math.round(position)
        values = next
    }
    function showError(text) {
        SnackBars.show(I18n.format(qsTr("rating_error"), {}, [text]), "error")
    }
    function submit() {
        if (busy)
            return
        busy = true
        const error = model ? model.submitRating(values, hasExisting ? existingRating.createdAt : undefined)
                            : "Exception: User not logged in"
        if (error === "") {
            openCategory = ""
            values = ({})
            done()
        } else {
            showError(error)
        }
        busy = false
    }
    function deleteRating() {
        if (busy)
            return
        Dialogs.open(confirmComponent, root, {})
    }
    function confirmedDelete() {
        if (busy)
            return
        busy = true
        if (model && model.deleteRating())
            done()
        busy = false
    }

    Component.onCompleted: {
        if (!hasExisting)
            return
        values = {
            edibility: RatingScale.rounded(existingRating.edibility),
            medicinal: RatingScale.rounded(existingRating.medicinal),
            otherUse: RatingScale.rounded(existingRating.otherUse)
        }
    }

    spacing: 8

    Label {
        objectName: "yourRatingTitle"
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("tYOUR_RATING")
        font.pixelSize: 18
        font.bold: true
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Item { Layout.fillWidth: true }
        RatingIcon { category: "edibility"; value: root.valueOf("edibility"); tappable: true; onTapped: root.onIconTap(category) }
        Item { Layout.fillWidth: true }
        RatingIcon { category: "medicinal"; value: root.valueOf("medicinal"); tappable: true; onTapped: root.onIconTap(category) }
        Item { Layout.fillWidth: true }
        RatingIcon { category: "other_use"; value: root.valueOf("other_use"); tappable: true; onTapped: root.onIconTap(category) }
        Item { Layout.fillWidth: true }
    }
    Slider {
        id: slider
        objectName: "ratingSlider"
        visible: root.openCategory !== ""
        enabled: !root.busy
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        from: 1
        to: 9
        stepSize: 1
        snapMode: Slider.SnapAlways
        // Untouched, a category shows "?" and the slider stands at 5.
        value: root.openValue !== undefined ? root.openValue : 5
        readonly property color tone: RatingScale.colorForValue(root.openValue)
        onMoved: root.setOpenValue(value)
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 14
            radius: 7
            color: "#E0E0E0"
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 7
                color: Qt.rgba(slider.tone.r, slider.tone.g, slider.tone.b, 0.7)
            }
        }
        ToolTip {
            id: valueLabel
            parent: slider.handle
            visible: slider.pressed
            text: qsTr("tRATING" + Math.round(slider.value))
            contentItem: Label { text: valueLabel.text; color: "white" }
        }
    }
    Item { Layout.preferredHeight: 12 - root.spacing }
    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Item { Layout.fillWidth: true }
        Button {
            objectName: "deleteRatingButton"
            visible: root.hasExisting
            enabled: !root.busy
            flat: true
            text: qsTr("tDELETE_RATING")
            Material.foreground: "#B00020"
            onClicked: root.deleteRating()
        }
        Item { Layout.fillWidth: true; visible: root.hasExisting }
        Button {
            id: mainButton
            objectName: "submitRatingButton"
            enabled: !root.busy
            highlighted: true
            Layout.minimumWidth: 200
            Layout.minimumHeight: 48
            text: root.hasExisting ? qsTr("tUPDATE_RATING") : qsTr("tSUBMIT_RATING")
            contentItem: RowLayout {
                spacing: 8
                Item { Layout.fillWidth: true }
                BusyIndicator {
                    visible: root.busy
                    running: visible
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    Material.accent: "white"
                }
                Label {
                    visible: !root.busy
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 18
                    text: "send"
                    color: "white"
                }
                Label { text: mainButton.text; color: "white"; font.capitalization: Font.MixedCase }
                Item { Layout.fillWidth: true }
            }
            onClicked: root.submit()
        }
        Item { Layout.fillWidth: true }
    }

    Component {
        id: confirmComponent
        Dialog {
            objectName: "deleteRatingConfirm"
            modal: true
            anchors.centerIn: parent
            title: qsTr("tCONFIRM_DELETE")
            Label { text: qsTr("tDELETE_RATING_CONFIRM"); wrapMode: Text.Wrap }
            footer: DialogButtonBox {
                Button {
                    objectName: "deleteRatingNo"
                    flat: true
                    text: qsTr("tNO")
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
                Button {
                    objectName: "deleteRatingYes"
                    flat: true
                    text: qsTr("tYES")
                    DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                }
            }
            onAccepted: root.confirmedDelete()
        }
    }
}
