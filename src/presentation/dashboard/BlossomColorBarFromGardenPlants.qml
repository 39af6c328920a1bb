// The blossom colours of garden plants weighed by their copies.
import QtQuick

BlossomColorBar {
    objectName: "blossomColorBarByCopies"
    byArea: false
}
