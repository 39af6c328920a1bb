// Who invited the user to Hortana: the inviter's nickname (else the code signed up with),
// the code below a named inviter, and the welcome bonus the invitation brought.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Frame {
    id: card
    objectName: "referredByCard"

    // {title, codeLine, bonusLine} of the own profile's model.
    property var referral: ({})

    visible: referral.title !== undefined && referral.title !== ""
    padding: 14
    background: Rectangle {
        radius: 12
        color: card.Material.dialogColor
        border.width: 1
        border.color: card.Material.dividerColor
    }

    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: 12
        Label {
            text: "🤝"
            font.pixelSize: 28
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "referredByTitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.weight: Font.DemiBold
                text: card.referral.title || ""
            }
            Label {
                objectName: "referredByCode"
                Layout.fillWidth: true
                visible: text !== ""
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: card.Material.hintTextColor
                text: card.referral.codeLine || ""
            }
            Label {
                objectName: "referredByBonus"
                Layout.fillWidth: true
                visible: text !== ""
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: card.Material.primary
                text: card.referral.bonusLine || ""
            }
        }
    }
}
