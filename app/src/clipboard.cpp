/*
 * Wraps the application's system clipboard for QML: put replaces its contents with plain text, and
 * text reads them back.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void Clipboard::put(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

QString Clipboard::text() { return QGuiApplication::clipboard()->text(); }
