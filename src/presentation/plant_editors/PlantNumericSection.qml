// Four numbers of a plant, each in a field with up and down arrows: age and years until
// the first fruit (whole years), height and width (metres, decimals). Every edit is reported
// at once; the owner stores it and gives the numbers back. A field whose text already reads
// as the number given keeps its text, so "1." or "10" can be typed through.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.PlantEditors

GridLayout {
    id: root
    objectName: "plantNumericSection"

    property int age
    property int yearsTillFirstFruit
    property real plantHeight
    property real plantWidth

    signal ageEdited(int value)
    signal yearsTillFirstFruitEdited(int value)
    signal heightEdited(real value)
    signal widthEdited(real value)

    width: parent ? parent.width : implicitWidth
    columns: 2
    columnSpacing: 12
    rowSpacing: 12

    component NumberField: TextField {
        id: field
        // The number of the owner's last build, which the arrows step from.
        property real value
        property bool decimal: false
        property string labelKey
        signal reported(real value)

        function step(direction) {
            const next = AttributeRules.stepNumber(value, direction, decimal)
            text = next.text
            reported(next.value)
        }
        function sync() {
            if (!AttributeRules.textShows(text, value, decimal))
                text = AttributeRules.numberText(value, decimal)
        }

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        rightPadding: 34
        topPadding: 26
        selectByMouse: true
        inputMethodHints: decimal ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
        validator: RegularExpressionValidator {
            regularExpression: field.decimal ? /\d*\.?\d*/ : /\d*/
        }
        Component.onCompleted: text = AttributeRules.numberText(value, decimal)
        onValueChanged: sync()
        onTextEdited: reported(AttributeRules.readNumber(text, decimal))
        Keys.onUpPressed: step(1)
        Keys.onDownPressed: step(-1)

        Label {
            objectName: field.objectName + "Label"
            x: field.leftPadding
            y: 4
            text: qsTr(field.labelKey)
            font.pixelSize: 12
            color: field.activeFocus ? field.Material.accentColor : field.Material.hintTextColor
        }
        Column {
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 4
            Repeater {
                model: [{name: "Up", icon: "arrow_drop_up", direction: 1},
                        {name: "Down", icon: "arrow_drop_down", direction: -1}]
                delegate: AbstractButton {
                    objectName: field.objectName + modelData.name
                    width: 26
                    height: 16
                    focusPolicy: Qt.NoFocus
                    onClicked: field.step(modelData.direction)
                    contentItem: Label {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Material Icons"
                        font.pixelSize: 22
                        text: modelData.icon
                        color: parent.hovered ? field.Material.accentColor : field.Material.foreground
                    }
                }
            }
        }
    }

    NumberField {
        objectName: "ageField"
        labelKey: "tAGE"
        value: root.age
        onReported: v => root.ageEdited(Math.round(v))
    }
    NumberField {
        objectName: "yearsTillFirstFruitField"
        labelKey: "tYEARS_TILL_FIRST_FRUIT"
        value: root.yearsTillFirstFruit
        onReported: v => root.yearsTillFirstFruitEdited(Math.round(v))
    }
    NumberField {
        objectName: "heightField"
        labelKey: "tHEIGHT_M"
        decimal: true
        value: root.plantHeight
        onReported: v => root.heightEdited(v)
    }
    NumberField {
        objectName: "widthField"
        labelKey: "tWIDTH_M"
        decimal: true
        value: root.plantWidth
        onReported: v => root.widthEdited(v)
    }
}
