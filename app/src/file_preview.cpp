#include "file_preview.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

#include "report_format.h"

namespace {

// The size text of the reports: decimal units, two decimals from 1 KB on.
QString humanBytes(qint64 bytes) {
  static const char* const units[] = {"B", "KB", "MB", "GB", "TB", "PB"};
  if (bytes < 1000) return QStringLiteral("%1 B").arg(bytes);
  double value = static_cast<double>(bytes);
  int unit = 0;
  while (value >= 1000.0 && unit < 5) {
    value /= 1000.0;
    ++unit;
  }
  return QString::asprintf("%.2f %s", value, units[unit]);
}

QString dateText(const QDateTime& when) {
  return when.isValid() ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

// How many bytes at the end of `bytes` begin a UTF-8 sequence that the cut
// left unfinished; decoding them would show a replacement character that the
// file does not hold.
int unfinishedTail(const QByteArray& bytes) {
  const int size = static_cast<int>(bytes.size());
  for (int back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const int needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return needed > back ? back : 0;
  }
  return 0;
}

bool isText(const QMimeType& mime) {
  return mime.inherits(QStringLiteral("text/plain")) || mime.name() == QStringLiteral("application/x-zerosize");
}

}  // namespace

void FilePreview::setPath(const QString& path) {
  if (path == path_) return;
  path_ = path;
  load();
  emit changed();
}

QString FilePreview::size() const { return exists_ ? humanBytes(bytes_) : QString(); }

void FilePreview::load() {
  const QString full = ReportFormat::expandTilde(path_);
  const QFileInfo info(full);
  kind_ = QStringLiteral("other");
  vector_ = false;
  text_.clear();
  truncated_ = false;
  url_ = full.isEmpty() ? QUrl() : QUrl::fromLocalFile(full);
  // Only regular files are read: opening a pipe or a device could wait forever.
  exists_ = info.isFile();
  bytes_ = exists_ ? info.size() : 0;
  modified_ = exists_ ? dateText(info.lastModified()) : QString();
  created_ = exists_ ? dateText(info.birthTime()) : QString();
  const QMimeType mime = exists_ ? QMimeDatabase().mimeTypeForFile(info) : QMimeType();
  mimeName_ = mime.name();
  typeDescription_ = mime.comment();
  if (!exists_) return;

  if (mime.inherits(QStringLiteral("image/svg+xml"))) {
    kind_ = QStringLiteral("image");
    vector_ = true;
  } else if (mimeName_.startsWith(QStringLiteral("image/")) && QImageReader(full).canRead()) {
    kind_ = QStringLiteral("image");
  } else if (isText(mime)) {
    QFile file(full);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray head = file.read(kMaxTextBytes);
    truncated_ = !file.atEnd();
    if (truncated_) head.chop(unfinishedTail(head));
    text_ = QString::fromUtf8(head);
    kind_ = QStringLiteral("text");
  }
}

void FilePreview::open() const {
  if (exists_) QDesktopServices::openUrl(url_);
}
