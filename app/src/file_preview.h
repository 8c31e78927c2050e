// What the preview sheet shows of one file: how to draw it (an image, the
// start of its text, or only its facts), and the facts themselves — type,
// size and dates. Everything is read once, when `path` is set.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class FilePreview : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // A local path; a leading "~" stands for the home folder.
  Q_PROPERTY(QString path READ path WRITE setPath NOTIFY changed)
  // "image", "text" or "other".
  Q_PROPERTY(QString kind READ kind NOTIFY changed)
  // An image the software can only draw as a vector (SVG): shown through
  // SvgIcon, never through Image.
  Q_PROPERTY(bool vector READ vector NOTIFY changed)
  Q_PROPERTY(QUrl url READ url NOTIFY changed)
  // For "text": the first kMaxTextBytes, invalid UTF-8 shown as U+FFFD.
  Q_PROPERTY(QString text READ text NOTIFY changed)
  // The file holds more text than `text` shows.
  Q_PROPERTY(bool truncated READ truncated NOTIFY changed)
  Q_PROPERTY(bool exists READ exists NOTIFY changed)
  Q_PROPERTY(QString mimeName READ mimeName NOTIFY changed)
  // The type in words ("PNG image"), from the shared MIME database.
  Q_PROPERTY(QString typeDescription READ typeDescription NOTIFY changed)
  Q_PROPERTY(qint64 bytes READ bytes NOTIFY changed)
  Q_PROPERTY(QString size READ size NOTIFY changed)
  // Local date and time; empty when the file system does not keep it.
  Q_PROPERTY(QString modified READ modified NOTIFY changed)
  Q_PROPERTY(QString created READ created NOTIFY changed)

 public:
  static constexpr qint64 kMaxTextBytes = 64 * 1024;

  using QObject::QObject;

  QString path() const { return path_; }
  void setPath(const QString& path);
  QString kind() const { return kind_; }
  bool vector() const { return vector_; }
  QUrl url() const { return url_; }
  QString text() const { return text_; }
  bool truncated() const { return truncated_; }
  bool exists() const { return exists_; }
  QString mimeName() const { return mimeName_; }
  QString typeDescription() const { return typeDescription_; }
  qint64 bytes() const { return bytes_; }
  QString size() const;
  QString modified() const { return modified_; }
  QString created() const { return created_; }

  // Opens the file with the desktop's default application.
  Q_INVOKABLE void open() const;

 signals:
  void changed();

 private:
  void load();

  QString path_;
  QString kind_ = QStringLiteral("other");
  bool vector_ = false;
  QUrl url_;
  QString text_;
  bool truncated_ = false;
  bool exists_ = false;
  QString mimeName_;
  QString typeDescription_;
  qint64 bytes_ = 0;
  QString modified_;
  QString created_;
};
