// Told when a paid action costs more than the balance: balance, price and what is
// missing; answers true when the user chooses to go earning, false otherwise.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Wallet

Dialog {
    id: dialog
    objectName: "notEnoughMossbitsDialog"

    property int balance: 0
    property int price: 0
    readonly property int missing: MossbitBalance.missingAmount(balance, price)
    property bool answer: false
    // Sent once when the dialog closes, with true for "go earn".
    signal answered(bool goEarn)

    modal: true
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(420, parent ? parent.width - 32 : 420)

    header: RowLayout {
        spacing: 8
        Item { Layout.preferredWidth: 16 }
        Label {
            font.family: "Material Icons"
            font.pixelSize: 26
            text: "savings"
            Layout.topMargin: 20
        }
        Label {
            objectName: "notEnoughTitle"
            Layout.fillWidth: true
            Layout.topMargin: 20
            font.pixelSize: 20
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            text: qsTr("tNOT_ENOUGH_MOSSBITS")
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        AmountRow { objectName: "balanceRow"; label: qsTr("tMOSSBIT_BALANCE"); amount: dialog.balance }
        AmountRow { objectName: "neededRow"; label: qsTr("tMOSSBIT_NEEDED"); amount: dialog.price }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(0, 0, 0, 0.12) }
        AmountRow {
            objectName: "missingRow"
            label: qsTr("tMOSSBIT_MISSING")
            amount: dialog.missing
            emphasize: true
            tint: dialog.Material.color(Material.Red)
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 4
            wrapMode: Text.Wrap
            opacity: 0.7
            text: qsTr("tMOSSBIT_EARN_HINT")
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "notEnoughCancel"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: { dialog.answer = false; dialog.close() }
        }
        Button {
            objectName: "notEnoughGoEarn"
            highlighted: true
            text: "🏆 " + qsTr("tMOSSBIT_GO_EARN")
            onClicked: { dialog.answer = true; dialog.close() }
        }
    }

    onClosed: answered(answer)

    component AmountRow: RowLayout {
        property string label
        property int amount
        property bool emphasize: false
        property color tint: Material.foreground
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: parent.label
            font.pixelSize: parent.emphasize ? 18 : 14
            font.bold: parent.emphasize
            color: parent.tint
        }
        Label {
            objectName: "amountText"
            text: MossbitBalance.amountText(parent.amount)
            font.family: "DejaVu Sans"
            font.pixelSize: parent.emphasize ? 18 : 14
            font.bold: parent.emphasize
            color: parent.tint
        }
    }
}
