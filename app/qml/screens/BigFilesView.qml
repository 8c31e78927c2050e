import QtQuick
import Tessarine

// The big files tab: the report's largest files.
FileListView {
  kind: "top"
}
