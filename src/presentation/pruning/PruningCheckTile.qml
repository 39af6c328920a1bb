// A check of a coach step as a card: its question and the answer chips of its kind (yes / no;
// done / skipped / not applicable; the options of a multiple choice). A tap sends the answer
// again even when chosen; there is no way to clear one.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Pane {
    id: tile
    property var check: ({})
    // {kind, value | status | tags}, or null.
    property var answer: null
    signal yesNoChosen(bool value)
    signal statusChosen(string status)
    signal tagToggled(string tag)

    Material.elevation: 1
    padding: 12

    readonly property var options: {
        if (check.kind === "yesNo")
            return [{key: "tYES", icon: "check_circle_outline", name: "yes"},
                    {key: "tNO", icon: "highlight_off", name: "no"}]
        if (check.kind === "doneSkipNa")
            return [{key: "tPRUNE_CHK_DONE", icon: "check_circle", name: "done"},
                    {key: "tPRUNE_CHK_SKIPPED", icon: "skip_next", name: "skipped"},
                    {key: "tPRUNE_CHK_NA", icon: "block", name: "notApplicable"}]
        if (check.kind === "multiSelect")
            return (check.options || []).map(option => ({key: option, icon: "", name: option}))
        return []
    }
    function isSelected(name) {
        if (!answer)
            return false
        if (check.kind === "yesNo")
            return answer.kind === "yesNo" && answer.value === (name === "yes")
        if (check.kind === "doneSkipNa")
            return answer.kind === "status" && answer.status === name
        if (check.kind === "multiSelect")
            return answer.kind === "tags" && answer.tags.indexOf(name) >= 0
        return false
    }
    function choose(name) {
        if (check.kind === "yesNo")
            yesNoChosen(name === "yes")
        else if (check.kind === "doneSkipNa")
            statusChosen(name)
        else if (check.kind === "multiSelect")
            tagToggled(name)
    }

    ColumnLayout {
        width: parent.width
        spacing: 8
        Label {
            objectName: "pruningCheckLabel"
            Layout.fillWidth: true
            text: tile.check.labelKey ? qsTr(tile.check.labelKey) : ""
            font.weight: Font.Medium
            wrapMode: Text.Wrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: tile.options
                PruningChoiceChip {
                    objectName: "pruningChip_" + tile.check.id + "_" + modelData.name
                    labelKey: modelData.key
                    iconName: modelData.icon
                    selected: tile.isSelected(modelData.name)
                    onTapped: tile.choose(modelData.name)
                }
            }
        }
    }
}
