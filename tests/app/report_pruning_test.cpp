#include "app_test.h"
#include "report_pruning.h"

namespace {

using reportPruning::Moved;

QVariantMap sized(const QString& path, qint64 bytes) {
  return {{"path", path}, {"bytes", bytes}, {"bytesHuman", QString::number(bytes) + " B"}};
}

QVariantMap file(const QString& path, qint64 bytes, const QString& type) {
  QVariantMap row = sized(path, bytes);
  row["typeKey"] = type;
  return row;
}

QVariantMap junkItem(const QString& rule, const QString& tier, qint64 bytes, int count,
                     const QVariantList& paths) {
  return {{"rule", rule}, {"tier", tier}, {"bytes", bytes}, {"count", count}, {"topPaths", paths}};
}

// A home with two big files, a cache of two folders (safe), a model store
// of one (advanced) and one hoard holding the cache.
QVariantMap report() {
  return {
      {"top", QVariantList{file("/h/a.iso", 500, "type.disk"), file("/h/v/b.mov", 300, "type.video")}},
      {"forgotten", QVariantList{file("/h/a.iso", 500, "type.disk")}},
      {"types", QVariantList{QVariantMap{{"key", "type.disk"}, {"bytes", 900}, {"count", 3}},
                             QVariantMap{{"key", "type.video"}, {"bytes", 300}, {"count", 1}}}},
      {"aiJunk",
       QVariantMap{{"items", QVariantList{junkItem("pip", "zero", 120, 2,
                                                   {sized("/h/.cache/pip/a", 100),
                                                    sized("/h/.cache/pip/b", 20)}),
                                          junkItem("hf", "adv", 1000, 1, {sized("/h/.cache/hf", 1000)})}},
                   {"tiers", QVariantList{QVariantMap{{"tier", "zero"}, {"bytes", 120}, {"count", 1}},
                                          QVariantMap{{"tier", "adv"}, {"bytes", 1000}, {"count", 1}}}},
                   {"totalBytes", 1120},
                   {"reclaimableBytes", 120},
                   {"nextTarget", "pip"}}},
      {"hoards", QVariantMap{{"entries", QVariantList{sized("/h/.cache", 1120)}}, {"totalBytes", 1120}}},
      {"reclaimableBytes", 120},
  };
}

QStringList paths(const QVariant& rows) {
  QStringList out;
  for (const QVariant& row : rows.toList()) out << row.toMap().value("path").toString();
  return out;
}

qint64 at(const QVariantMap& map, const QString& dotted) {
  QVariant value = map;
  for (const QString& key : dotted.split('.')) value = value.toMap().value(key);
  return value.toLongLong();
}

}  // namespace

class ReportPruningTest : public QObject {
  Q_OBJECT

 private slots:
  void isWithin_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("within");
    QTest::newRow("itself") << "/h/a" << "/h/a" << true;
    QTest::newRow("inside") << "/h/a/b" << "/h/a" << true;
    QTest::newRow("sibling sharing a prefix") << "/h/ab" << "/h/a" << false;
    QTest::newRow("the root folder") << "/h" << "/" << true;
    QTest::newRow("nothing") << "/h" << "" << false;
  }
  void isWithin() {
    QFETCH(QString, path);
    QFETCH(QString, root);
    QFETCH(bool, within);
    QCOMPARE(reportPruning::isWithin(path, root), within);
  }

  // A moved file leaves both file lists, and its bytes and count leave its
  // type; the freed total grows by it.
  void movedFileLeavesListsAndType() {
    const QVariantMap out = reportPruning::withoutMoved(report(), {{"/h/a.iso", 500}});
    QCOMPARE(paths(out["top"]), QStringList{"/h/v/b.mov"});
    QCOMPARE(paths(out["forgotten"]), QStringList{});
    const QVariantMap disk = out["types"].toList()[0].toMap();
    QCOMPARE(disk["bytes"].toLongLong(), 400);
    QCOMPARE(disk["count"].toInt(), 2);
    QCOMPARE(disk["bytesHuman"].toString(), QString("400 B"));
    QCOMPARE(out["types"].toList()[1].toMap()["bytes"].toLongLong(), 300);
    QCOMPARE(at(out, "freedTotalBytes"), 500);
    QCOMPARE(out["freedTotalHuman"].toString(), QString("500 B"));
  }

  // A moved folder takes every listed path under it: the junk item whose
  // paths all went is gone with its tier, the totals and the reclaimable
  // figure (a safe tier) shrink, the next target that named it goes, and
  // the hoard holding it shrinks.
  void movedFolderTakesJunkUnderIt() {
    const QVariantMap out = reportPruning::withoutMoved(report(), {{"/h/.cache/pip", 120}});
    const QVariantList items = out["aiJunk"].toMap()["items"].toList();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].toMap()["rule"].toString(), QString("hf"));
    QCOMPARE(out["aiJunk"].toMap()["tiers"].toList().size(), 1);
    QCOMPARE(at(out, "aiJunk.totalBytes"), 1000);
    QCOMPARE(at(out, "aiJunk.reclaimableBytes"), 0);
    QCOMPARE(at(out, "reclaimableBytes"), 0);
    QVERIFY(!out["aiJunk"].toMap().contains("nextTarget"));
    QCOMPARE(at(out, "hoards.totalBytes"), 1000);
    QCOMPARE(out["hoards"].toMap()["entries"].toList()[0].toMap()["bytes"].toLongLong(), 1000);
  }

  // One path of an item moved: the item stays, smaller, without that path;
  // a file moved from inside a listed path shrinks it.
  void partialMovesShrink() {
    QVariantMap out = reportPruning::withoutMoved(report(), {{"/h/.cache/pip/a", 100}});
    QVariantMap pip = out["aiJunk"].toMap()["items"].toList()[0].toMap();
    QCOMPARE(pip["bytes"].toLongLong(), 20);
    QCOMPARE(paths(pip["topPaths"]), QStringList{"/h/.cache/pip/b"});
    QCOMPARE(out["aiJunk"].toMap()["nextTarget"].toString(), QString("pip"));

    out = reportPruning::withoutMoved(report(), {{"/h/.cache/hf/blobs/x", 400}});
    const QVariantMap hf = out["aiJunk"].toMap()["items"].toList()[1].toMap();
    QCOMPARE(hf["bytes"].toLongLong(), 600);
    QCOMPARE(hf["topPaths"].toList()[0].toMap()["bytes"].toLongLong(), 600);
    QCOMPARE(at(out, "aiJunk.reclaimableBytes"), 120);  // an advanced tier is not safe
    QCOMPARE(out["aiJunk"].toMap()["tiers"].toList()[1].toMap()["bytes"].toLongLong(), 600);
  }

  // Only what the engine moved counts: a refused outcome stays listed.
  void movedOfTakesOkOutcomes() {
    const QVariantMap result{
        {"outcomes", QVariantList{QVariantMap{{"path", "/h/a.iso"}, {"bytes", 500}, {"ok", true}},
                                  QVariantMap{{"path", "/h/v/b.mov"}, {"bytes", 300}, {"ok", false}}}}};
    const QList<Moved> moved = reportPruning::movedOf(result);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved[0].path, QString("/h/a.iso"));
  }

  // At launch, rows whose file is gone leave the cached report; the freed
  // total is the engine's and stays as it was.
  void missingFilesLeaveWithoutFreeing() {
    const QVariantMap out = reportPruning::withoutMissingFiles(
        report(), [](const QString& path) { return path != "/h/a.iso"; });
    QCOMPARE(paths(out["top"]), QStringList{"/h/v/b.mov"});
    QCOMPARE(paths(out["forgotten"]), QStringList{});
    QVERIFY(!out.contains("freedTotalBytes"));
    int calls = 0;
    reportPruning::withoutMissingFiles(report(), [&](const QString&) { return ++calls, true; });
    QCOMPARE(calls, 2);  // one look per distinct file
  }
};

APP_TEST(ReportPruningTest)
#include "report_pruning_test.moc"
