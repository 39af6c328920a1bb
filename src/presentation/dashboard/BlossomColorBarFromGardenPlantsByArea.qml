// The blossom colours of garden plants weighed by the ground they occupy.
import QtQuick

BlossomColorBar {
    objectName: "blossomColorBarByArea"
    byArea: true
}
