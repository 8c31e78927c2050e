/*
 * Checks the decoder that turns the engine's JSON answer into a report map, using a checked-in
 * fixture. The untouched fixture must decode, and copies with one optional key removed must still
 * decode. Broken copies and foreign input must fail with an error naming the problem. edited()
 * loads the fixture afresh on each call and applies one change, so every case differs from the
 * valid record in exactly one place.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app_test.h"
#include "record_decoder.h"

namespace {

QJsonObject fixtureReport() {
  QFile file(apptest::sourceDir() + "/report.json");
  // The open result is not checked; a missing fixture yields an empty object.
  file.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(file.readAll()).object();
}

// The fixture with `edit` applied to the member at the dotted `path`.
QByteArray edited(const QString& path, const std::function<void(QJsonObject&, const QString&)>& edit) {
  QJsonObject root = fixtureReport();
  // Only the first two parts are used, so a path reaches at most one object deep. The inner object
  // is edited as a copy and stored back, because toObject returns a copy.
  const QStringList parts = path.split('.');
  if (parts.size() == 1) {
    edit(root, parts[0]);
  } else {
    QJsonObject inner = root[parts[0]].toObject();
    edit(inner, parts[1]);
    root[parts[0]] = inner;
  }
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

}  // namespace

class RecordDecoderTest : public QObject {
  Q_OBJECT

 private slots:
  void acceptsTheEngineRecordWithCamelCaseKeys() {
    // The engine's snake-case keys come out camel-case: elapsed_ms is read back as elapsedMs.
    const auto report = records::decode(QJsonDocument(fixtureReport()).toJson(), records::kReport);
    QVERIFY2(report.has_value(), report ? "" : qPrintable(report.error()));
    QCOMPARE(report->value("volume").toMap().value("usedHuman").toString(), QString("380.00 GB"));
    QCOMPARE(report->value("elapsedMs").toLongLong(), 1234);
    const QVariantMap item = report->value("aiJunk").toMap().value("items").toList()[0].toMap();
    QCOMPARE(item.value("confidenceLabel").toString(), QString("High"));
    QCOMPARE(item.value("topPaths").toList()[0].toMap().value("bytesHuman").toString(),
             QString("900.00 MB"));
    // Keys outside the schema are dropped rather than passed through.
    QVERIFY(!report->contains("nextActions"));  // read by nobody
  }

  void optionalKeysMayBeMissing_data() {
    QTest::addColumn<QString>("path");
    // The last two paths reach inside an object, using the nested branch of edited.
    for (const char* p : {"index_degraded", "unmeasured_bytes", "unmeasured_human", "freed_total_bytes",
                          "freed_total_human", "ai_junk.absent", "hoards.measured_total_bytes"}) {
      QTest::newRow(p) << QString(p);
    }
  }
  void optionalKeysMayBeMissing() {
    QFETCH(QString, path);
    const auto report = records::decode(edited(path, [](QJsonObject& o, const QString& k) { o.remove(k); }),
                                        records::kReport);
    QVERIFY2(report.has_value(), qPrintable(path));
  }

  void rejectsWhatIsNotTheRecord_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    auto drop = [](const QString& path) {
      return edited(path, [](QJsonObject& o, const QString& k) { o.remove(k); });
    };
    auto set = [](const QString& path, QJsonValue v) {
      return edited(path, [v](QJsonObject& o, const QString& k) { o[k] = v; });
    };
    QTest::newRow("required key missing") << drop("volume.total_bytes")
                                         << "The engine's answer lacks volume.total_bytes";
    QTest::newRow("required list missing") << drop("top") << "The engine's answer lacks top";
    // Errors for a wrong value name the offending key; for a list element the index is appended,
    // as in top[0].
    QTest::newRow("text where a number belongs") << set("elapsed_ms", "fast") << "elapsed_ms";
    QTest::newRow("fraction for a count") << set("elapsed_ms", 1.5) << "elapsed_ms";
    QTest::newRow("negative count") << set("elapsed_ms", -1) << "elapsed_ms";
    QTest::newRow("null") << set("lang", QJsonValue::Null) << "lang";
    QTest::newRow("list of the wrong things") << set("top", QJsonArray{1, 2}) << "top[0]";
    QTest::newRow("truncated") << QByteArray(R"({"volume": {"total_bytes": 5)")
                               << "The engine's answer is not JSON";
    QTest::newRow("foreign JSON") << QByteArray(R"({"hello": "world"})") << "lacks volume";
    // An array at the top level fails with the root path, written as a slash.
    QTest::newRow("an array") << QByteArray("[1]") << "/";
    QTest::newRow("empty") << QByteArray() << "not JSON";
  }
  void rejectsWhatIsNotTheRecord() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    const auto report = records::decode(json, records::kReport);
    QVERIFY(!report.has_value());
    // The check is by substring, so each reason only needs to appear somewhere in the message.
    QVERIFY2(report.error().contains(reason), qPrintable(report.error()));
  }
};

APP_TEST(RecordDecoderTest)
#include "record_decoder_test.moc"
