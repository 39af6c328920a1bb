// A list dialog of the draw dialog: optional section headings and dividers, one dense row
// per option (its icon, then its text) and, when asked, a cancel button. A row's tap
// answers its value; a dismissal or the cancel button answers null.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: step === "type" ? "drawTypeChoice" : step + "Dialog"

    property QtObject flow
    property string step
    // {title, rows, cancel}; rows as the draw flow builds them.
    property var args: ({})
    property var result: null

    modal: true
    anchors.centerIn: parent
    width: Math.min(380, parent ? parent.width - 32 : 380)
    height: Math.min(implicitHeight, parent ? parent.height - 48 : implicitHeight)
    title: qsTr(args.title !== undefined ? args.title : "tSELECT_LAYER_TYPE")
    padding: 0
    topPadding: 4
    bottomPadding: 4
    footer: DialogButtonBox {
        visible: dialog.args.cancel === true
        Button {
            objectName: "menuCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        onRejected: dialog.close()
    }

    function choose(value) {
        result = value
        close()
    }

    onClosed: if (flow) flow.answer(result)

    contentItem: ListView {
        id: list
        clip: true
        implicitHeight: contentHeight
        model: dialog.args.rows !== undefined ? dialog.args.rows : []
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: entry
            required property var modelData
            readonly property bool isHeading: modelData.heading !== undefined
            readonly property bool isDivider: modelData.divider === true
            width: ListView.view.width
            height: isHeading ? headingLabel.implicitHeight : isDivider ? 9 : 44

            Label {
                id: headingLabel
                visible: entry.isHeading
                leftPadding: 24
                rightPadding: 24
                topPadding: 12
                bottomPadding: 4
                text: entry.isHeading ? qsTr(entry.modelData.heading) : ""
                font.bold: true
            }
            Rectangle {
                visible: entry.isDivider
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: dialog.Material.dividerColor
            }
            ItemDelegate {
                objectName: entry.modelData.name !== undefined ? entry.modelData.name : ""
                visible: !entry.isHeading && !entry.isDivider
                anchors.fill: parent
                leftPadding: 24
                rightPadding: 24
                contentItem: MenuRow {
                    icon: entry.modelData.icon !== undefined ? entry.modelData.icon : ""
                    iconColor: entry.modelData.color !== undefined ? entry.modelData.color : dialog.Material.foreground
                    text: entry.modelData.key !== undefined && entry.modelData.key !== "" ? qsTr(entry.modelData.key)
                                                                                         : entry.modelData.text
                }
                onClicked: dialog.choose(entry.modelData.value)
            }
        }
    }
}
