/*
 * Expands a leading tilde and asks the file manager to show the path selected; when it reports
 * failure, the folder holding the path is opened instead.
 */
#include "reveal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/file_manager.h"
#include "report_format.h"

void Reveal::revealInFinder(const QString& path) {
  if (path.isEmpty()) return;
  const QString full = ReportFormat::expandTilde(path);
  platform::showInFileManager(full, [full](bool shown) {
    if (!shown) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(full).absolutePath()));
  });
}
