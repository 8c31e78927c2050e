// The collector: files and folders the user gathered to move to the Trash in
// one step. Each path is held once, in the order it was added; nothing is
// kept across runs.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class BasketStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Each item is a map with `path`, `bytes` and `bytesHuman`.
  Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
  Q_PROPERTY(int count READ count NOTIFY itemsChanged)
  Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY itemsChanged)
  Q_PROPERTY(QString totalHuman READ totalHuman NOTIFY itemsChanged)

 public:
  using QObject::QObject;

  QVariantList items() const { return items_; }
  int count() const { return static_cast<int>(items_.size()); }
  qint64 totalBytes() const;
  QString totalHuman() const;

  // Adds `{path, bytes, bytesHuman}` unless its path is already held.
  Q_INVOKABLE void add(const QVariantMap& item);
  Q_INVOKABLE void remove(const QString& path);
  Q_INVOKABLE bool contains(const QString& path) const;
  Q_INVOKABLE QStringList paths() const;
  Q_INVOKABLE void clear();

 signals:
  void itemsChanged();

 private:
  QVariantList items_;
};
