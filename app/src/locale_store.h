// The display language as something views can watch: the window rebuilds its
// content when `lang` changes.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LocaleStore : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString lang READ lang NOTIFY langChanged)
  Q_PROPERTY(bool followsSystem READ followsSystem NOTIFY langChanged)

 public:
  explicit LocaleStore(QObject* parent = nullptr);

  QString lang() const { return lang_; }
  bool followsSystem() const;

  // Stores `code` as the language override ("zh-TW", "en" or "ja").
  Q_INVOKABLE void choose(const QString& code);
  // Removes the override: the system language applies again.
  Q_INVOKABLE void followSystem();
  // The language's own name, as the menu lists it.
  Q_INVOKABLE static QString nameOf(const QString& code);

 signals:
  void langChanged();

 private:
  void publish();
  QString lang_;
};
