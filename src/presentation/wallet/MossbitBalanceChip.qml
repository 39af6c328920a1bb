// The app bar's Mossbit balance as a gold coin pill: counts up from 0 when shown, then
// glides to each new balance; a tap opens the wallet unless it is already on top.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Wallet

Item {
    id: chip
    objectName: "mossbitBalanceChip"

    // The number on the pill, animated towards the balance.
    property real shownValue: 0
    readonly property int balance: MossbitBalance.balance
    readonly property int shownAmount: Math.round(shownValue)

    implicitWidth: pill.implicitWidth
    implicitHeight: pill.implicitHeight

    Behavior on shownValue {
        NumberAnimation { id: countAnimation; duration: 600; easing.type: Easing.OutCubic }
    }
    onBalanceChanged: shownValue = balance
    Component.onCompleted: shownValue = balance

    MossbitPill {
        id: pill
        anchors.verticalCenter: parent.verticalCenter
        amount: chip.shownAmount
    }

    TapHandler {
        onTapped: {
            if (Destinations.topRouteName() !== "GameWalletRoute")
                Destinations.activate({verb: "push", route: "GameWalletRoute"})
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    component MossbitPill: Rectangle {
        id: coin
        objectName: "mossbitPill"
        property int amount: 0
        // Abbreviated from 10000 on; a page that shows the whole number sets its own.
        property string label: MossbitBalance.pillText(amount)
        implicitWidth: row.implicitWidth + 20
        implicitHeight: 30
        radius: height / 2
        border.width: 1
        border.color: "#8d6e63"
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#fff3c4" }
            GradientStop { position: 0.5; color: "#ffc107" }
            GradientStop { position: 1.0; color: "#c79100" }
        }
        // A soft amber glow around the coin.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 3
            border.color: Qt.rgba(1, 0.7, 0.1, 0.35)
        }
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 4
            Label {
                font.family: "Material Icons"
                font.pixelSize: 16
                color: "#4e342e"
                text: "monetization_on"
            }
            Label {
                objectName: "mossbitPillText"
                font.pixelSize: 13
                font.bold: true
                // The currency sign is missing from Roboto; DejaVu carries it.
                font.family: "DejaVu Sans"
                color: "#3e2723"
                text: coin.label
            }
        }
    }
}
