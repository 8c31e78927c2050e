import QtQuick
import Tessarine

// The forgotten tab: the report's large files not used for months.
FileListView {
  kind: "forgotten"
}
