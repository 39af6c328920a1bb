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
    property bool answered: false

    // Answers once, at the choice; a close without one answers null.
    function reply(value) {
        if (answered)
            return
        answered = true
        if (flow)
            flow.answer(value)
    }

    modal: true
    focus: true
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
        reply(value)
        close()
    }

    onClosed: reply(null)

    contentItem: ListView {
        id: list
        clip: true
        // From the rows, not the delegates made so far: a height that grows while the list
        // fills would move the centred dialog under the pointer.
        implicitHeight: {
            let h = 0
            for (const r of model)
                h += r.heading !== undefined ? 36 : r.divider === true ? 9 : 44
            return h
        }
        model: dialog.args.rows !== undefined ? dialog.args.rows : []
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            id: entry
            required property var modelData
            readonly property bool isHeading: modelData.heading !== undefined
            readonly property bool isDivider: modelData.divider === true
            width: ListView.view.width
            height: isHeading ? 36 : isDivider ? 9 : 44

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
                                                                                         : entry.modelData.text !== undefined ? entry.modelData.text : ""
                }
                onClicked: dialog.choose(entry.modelData.value)
            }
        }
    }
}
