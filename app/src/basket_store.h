// The collector: paths the user gathered to move to the Trash in one step.
// Each path is held once, in the order it was added.
#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class BasketStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QStringList items READ items NOTIFY itemsChanged)
  Q_PROPERTY(int count READ count NOTIFY itemsChanged)

 public:
  using QObject::QObject;

  QStringList items() const { return items_; }
  int count() const { return static_cast<int>(items_.size()); }

  Q_INVOKABLE void add(const QString& path);
  Q_INVOKABLE void remove(const QString& path);
  Q_INVOKABLE bool contains(const QString& path) const { return items_.contains(path); }
  Q_INVOKABLE void clear();

 signals:
  void itemsChanged();

 private:
  QStringList items_;
};
