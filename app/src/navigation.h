// Which screen the window shows and which screens there are, in one place:
// the tab table (navigation.cpp: each tab's name, label, glyph, colour and
// screen, in sidebar order), the tab on screen, and show(tab) for every
// control and screen that sends the user elsewhere.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class Navigation : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // [{name, labelKey, glyph, tint, screen, needsReport}], in sidebar order.
  Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
  Q_PROPERTY(QString current READ current NOTIFY currentChanged)

 public:
  // The tab names, in sidebar order: what --tab accepts.
  static const QStringList& names();
  // The tab the next window opens on; the first one unless set.
  static void setStartTab(const QString& name);

  explicit Navigation(QObject* parent = nullptr);

  QVariantList tabs() const;
  QString current() const { return current_; }

  // Shows the tab `name`; an unknown name changes nothing and gives false.
  Q_INVOKABLE bool show(const QString& name);

 signals:
  void currentChanged();

 private:
  QString current_;
};
