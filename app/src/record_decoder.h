// Strict decoding of the engine's JSON records for the views.
//
// Each record is described by a schema: its snake_case keys, the kind of
// value each holds and whether it may be missing. A record that lacks a
// required key, or holds a value of another kind, is rejected as a whole, so
// a view never meets half a record. Accepted records come out as nested
// QVariantMaps with camelCase keys (`bytes_human` -> `bytesHuman`), which QML
// reads as `report.volume.usedHuman`; keys the schema does not name are left
// out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <expected>
#include <span>

namespace records {

enum class Kind { integer, count, text, boolean, texts, object, objects };

struct Schema;

struct Field {
  const char* key;
  Kind kind;
  bool required;
  const Schema* schema = nullptr;  // for object and objects
};

struct Schema {
  std::span<const Field> fields;
};

extern const Schema kReport;
extern const Schema kDeleteResult;
extern const Schema kHotspotReport;
extern const Schema kTopFile;

// The record in `json`, or a one-line reason in the display language.
std::expected<QVariantMap, QString> decode(const QByteArray& json, const Schema& schema);

// A JSON array whose every element is a record of `schema`, or a reason.
std::expected<QVariantList, QString> decodeList(const QByteArray& json, const Schema& schema);

QString camelCase(const char* snake);

}  // namespace records
