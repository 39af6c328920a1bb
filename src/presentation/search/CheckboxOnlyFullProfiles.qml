// Limits the search to plants with full profiles: one dense row with the box at its end.
import QtQuick
import Hortana.Search
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

RowLayout {
    id: root
    objectName: "checkboxOnlyFullProfiles"

    required property SearchFilterModel filterModel

    spacing: 0
    Item { Layout.preferredWidth: 80 }
    Label {
        Layout.fillWidth: true
        text: qsTr("tONLY_FULL_PROFILES")
        wrapMode: Text.Wrap
    }
    CheckBox {
        objectName: "onlyFullProfilesBox"
        Material.theme: root.Material.theme
        topPadding: 0
        bottomPadding: 0
        checked: root.filterModel.revision >= 0 && root.filterModel.onlyFullProfiles
        onToggled: {
            const value = checked
            // The box shows the filter, not its own click.
            checked = Qt.binding(() => root.filterModel.revision >= 0 && root.filterModel.onlyFullProfiles)
            root.filterModel.setOnlyFullProfiles(value)
        }
    }
}
