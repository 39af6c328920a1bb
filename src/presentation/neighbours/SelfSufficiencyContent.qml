// Stand-in for the self-sufficiency content of the dashboard feature: a garden plant's
// yearly calories and its share of one person's need, until the dashboard builds it.
import QtQuick
import QtQuick.Controls

Label {
    objectName: "selfSufficiencyContent"
    // The garden plant's map form.
    property var gardenPlant: ({})
    padding: 8
    wrapMode: Text.Wrap
    color: "grey"
    text: qsTr("tSELF_SUFFICIENCY") + ": " + (gardenPlant.copies !== undefined ? "×" + gardenPlant.copies : "")
}
