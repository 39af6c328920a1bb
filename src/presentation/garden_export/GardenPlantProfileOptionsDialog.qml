// Asks which sections go into a garden plant's profile PDF; every opening starts from
// uses and cultivation. `chosen(sections)` follows the export button, also with none ticked.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "profileOptionsDialog"

    property var sections: ["usage", "cultivation"]
    signal chosen(var sections)

    readonly property var rows: [
        {section: "usage", title: "tGP_PROFILE_SECTION_USAGE", subtitle: "tGP_PROFILE_SECTION_USAGE_DESC"},
        {section: "cultivation", title: "tGP_PROFILE_SECTION_CULTIVATION", subtitle: "tGP_PROFILE_SECTION_CULTIVATION_DESC"},
        {section: "gardenPlantFacts", title: "tGP_PROFILE_SECTION_GARDEN_FACTS", subtitle: "tGP_PROFILE_SECTION_GARDEN_FACTS_DESC"},
        {section: "events", title: "tGP_PROFILE_SECTION_EVENTS", subtitle: "tGP_PROFILE_SECTION_EVENTS_DESC"},
        {section: "userNotes", title: "tGP_PROFILE_SECTION_NOTES", subtitle: "tGP_PROFILE_SECTION_NOTES_DESC"}
    ]

    function toggle(section, ticked) {
        const next = sections.filter(function(s) { return s !== section })
        if (ticked)
            next.push(section)
        sections = next
    }

    modal: true
    anchors.centerIn: parent
    width: Math.min(440, parent ? parent.width - 32 : 440)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: qsTr("tGP_PROFILE_OPTIONS_TITLE")

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0
            Label {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                text: qsTr("tGP_PROFILE_OPTIONS_INTRO")
                wrapMode: Text.WordWrap
            }
            Repeater {
                model: dialog.rows // fixed for the layout's life
                delegate: CheckBox {
                    required property var modelData
                    objectName: "profileSection_" + modelData.section
                    Layout.fillWidth: true
                    text: qsTr(modelData.title)
                    checked: dialog.sections.indexOf(modelData.section) >= 0
                    onToggled: dialog.toggle(modelData.section, checked)
                    contentItem: ColumnLayout {
                        spacing: 0
                        Label {
                            Layout.fillWidth: true
                            leftPadding: 40
                            text: qsTr(modelData.title)
                            wrapMode: Text.WordWrap
                        }
                        Label {
                            Layout.fillWidth: true
                            leftPadding: 40
                            text: qsTr(modelData.subtitle)
                            font.pixelSize: 12
                            opacity: 0.7
                            wrapMode: Text.WordWrap
                        }
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "profileOptionsCancel"
            text: qsTr("cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "profileOptionsExport"
            text: qsTr("tEXPORT_PDF")
            icon.source: ""
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        onAccepted: {
            const sections = dialog.sections.slice()
            dialog.close()
            dialog.chosen(sections)
        }
        onRejected: dialog.close()
    }
}
