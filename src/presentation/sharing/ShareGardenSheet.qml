// Shares a garden with another user: the role they will get, then a one-time invite code
// made by the cloud, to copy or to hand to the user's share. Opening it again starts over.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Sharing

Drawer {
    id: sheet
    objectName: "shareGardenSheet"

    property int gardenId
    property string gardenName
    readonly property alias model: invite

    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(content.implicitHeight + 40, parent ? parent.height : 800)
    background: Rectangle {
        color: sheet.Material.dialogColor
        radius: 16
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
    }
    Shortcut { sequence: "Escape"; onActivated: sheet.close() }

    ShareGardenModel {
        id: invite
        gardenId: sheet.gardenId
        onNotice: key => {
            if (sheet.opened || sheet.visible)
                SnackBars.show(qsTr(key), key === "tCOPIED" ? "plain" : "error")
        }
    }

    // A button's icon and label, centred.
    component IconAndText: RowLayout {
        property string glyph
        property string text
        property color textColor
        spacing: 8
        Item { Layout.fillWidth: true }
        Label { font.family: "Material Icons"; font.pixelSize: 20; text: parent.glyph; color: parent.textColor }
        Label { text: parent.text; color: parent.textColor; font.weight: Font.Medium }
        Item { Layout.fillWidth: true }
    }

    ColumnLayout {
        id: content
        x: 20
        width: parent.width - 40
        anchors.top: parent.top
        anchors.topMargin: 10
        spacing: 12

        Rectangle {
            objectName: "shareGardenDragHandle"
            Layout.alignment: Qt.AlignHCenter
            width: 32
            height: 4
            radius: 2
            color: sheet.Material.hintTextColor
        }
        RowLayout {
            spacing: 8
            Label {
                font.family: "Material Icons"
                font.pixelSize: 22
                text: "share"
            }
            Label {
                objectName: "shareGardenSheetTitle"
                Layout.fillWidth: true
                text: I18n.format(qsTr("tSHARE_GARDEN_TITLE"), {garden: sheet.gardenName})
                font.pixelSize: 16
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
        }

        // Choosing the role.
        Label {
            visible: !invite.created
            text: qsTr("tWHICH_ROLE")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Flow {
            visible: !invite.created
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: ["owner", "advisor", "viewer"] // fixed for the layout's life
                delegate: Button {
                    required property string modelData
                    objectName: "shareRole_" + modelData
                    readonly property bool selected: invite.role === modelData
                    font.capitalization: Font.MixedCase
                    text: (selected ? "✓ " : "") + qsTr("tROLE_" + modelData)
                    highlighted: selected
                    flat: !selected
                    onClicked: invite.role = modelData
                }
            }
        }
        Label {
            objectName: "shareRoleHint"
            visible: !invite.created
            Layout.fillWidth: true
            text: qsTr("tROLE_HINT_" + invite.role)
            font.pixelSize: 12
            wrapMode: Text.Wrap
            opacity: 0.8
        }
        Button {
            objectName: "shareGenerateInvite"
            visible: !invite.created
            Layout.fillWidth: true
            highlighted: true
            enabled: !invite.busy
            text: qsTr("tGENERATE_INVITE_CODE")
            contentItem: IconAndText { glyph: "qr_code"; text: qsTr("tGENERATE_INVITE_CODE"); textColor: "white" }
            onClicked: invite.generate()
        }

        // The created invite.
        Label {
            visible: invite.created
            text: qsTr("tYOUR_INVITE_CODE")
        }
        Rectangle {
            visible: invite.created
            Layout.fillWidth: true
            implicitHeight: codeRow.implicitHeight + 24
            radius: 12
            color: Qt.rgba(sheet.Material.primary.r, sheet.Material.primary.g, sheet.Material.primary.b, 0.16)
            RowLayout {
                id: codeRow
                anchors.fill: parent
                anchors.margins: 12
                TextEdit {
                    objectName: "shareInviteCode"
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    text: invite.code
                    font.family: "monospace"
                    font.pixelSize: 28
                    font.letterSpacing: 2
                    color: sheet.Material.foreground
                    wrapMode: TextEdit.WrapAnywhere
                }
                ToolButton {
                    objectName: "shareCopyCode"
                    text: "content_copy"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    ToolTip.text: qsTr("tCOPY")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    onClicked: invite.copy()
                }
            }
        }
        Label {
            objectName: "shareInviteExpiry"
            visible: invite.created
            Layout.fillWidth: true
            text: I18n.format(qsTr("tINVITE_EXPIRES_IN_DAYS"), {days: "7"})
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        RowLayout {
            visible: invite.created
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "shareInviteShare"
                Layout.fillWidth: true
                highlighted: true
                text: qsTr("tSHARE")
                contentItem: IconAndText { glyph: "share"; text: qsTr("tSHARE"); textColor: "white" }
                onClicked: invite.share(I18n.format(qsTr("tSHARE_INVITE_TEXT"),
                                                    {garden: sheet.gardenName, code: invite.code}))
            }
            Button {
                objectName: "shareInviteDone"
                flat: true
                font.capitalization: Font.MixedCase
                text: qsTr("tDONE")
                onClicked: sheet.close()
            }
        }
        Item { implicitHeight: 8 }
    }
}
