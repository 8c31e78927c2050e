// The display language as the language menu sees it: the language in use
// and whether it follows the system. Texts follow a change in place, as
// their bindings depend on the language (see l10n::Language).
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

  QString lang() const;
  bool followsSystem() const;

  // Stores `code` as the language override ("zh-TW", "en" or "ja").
  Q_INVOKABLE void choose(const QString& code);
  // Removes the override: the system language applies again.
  Q_INVOKABLE void followSystem();
  // The language's own name, as the menu lists it.
  Q_INVOKABLE static QString nameOf(const QString& code);

 signals:
  void langChanged();
};
