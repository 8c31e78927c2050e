// Strict decoding of the engine's JSON records for the views.
//
// Each record is described by a schema: its snake_case keys, the kind of
// value each holds and whether it may be missing. A record that lacks a
// required key, or holds a value of another kind, is rejected as a whole, so
// a view never meets half a record. An optional key holding null counts as
// missing. Accepted records come out as nested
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

// `measure` is a figure that may not have been measured: {"state":"known",
// "value":n} or {"state":<anything else>, "reason":text}. It comes out as a
// map {known, value, reason}; only a known state without a whole value is an
// error, any other state is an unknown measure whose reason may be missing.
enum class Kind { integer, count, real, text, boolean, texts, object, objects, measure };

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
extern const Schema kSpecialCheckReport;

// The record in `json`, or a one-line reason in the display language.
std::expected<QVariantMap, QString> decode(const QByteArray& json, const Schema& schema);

// A JSON array whose every element is a record of `schema`, or a reason.
std::expected<QVariantList, QString> decodeList(const QByteArray& json, const Schema& schema);

QString camelCase(const char* snake);

}  // namespace records
