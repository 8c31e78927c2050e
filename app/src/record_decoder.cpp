/*
 * Turns engine JSON into nested QVariantMaps by walking a schema. decode and decodeList parse the
 * bytes; decodeObject visits each schema field in order; decodeValue checks one value against its
 * kind and recurses into decodeObject for nested objects and lists. The first failure stops the
 * walk and travels back up unchanged as a Failure holding the key path and a reason key. Only the
 * public functions turn that Failure into display text.
 */
#include "record_decoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

#include "l10n.h"

namespace records {
namespace {

// Where decoding stopped and why, as key path plus reason key.
struct Failure {
  // Dotted snake_case key path with list indexes, such as "ai_junk.items[3].top_paths[0]"; empty
  // for the root.
  QString path;
  // A translation key for l10n, always pointing at a string literal, so the Failure owns nothing.
  const char* reason;
};

using Decoded = std::expected<QVariant, Failure>;

// Builds child paths: join("", "volume") gives "volume", and join("volume", "free_bytes") gives
// "volume.free_bytes".
QString join(const QString& path, const QString& key) {
  return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

// JSON numbers arrive as doubles; an integer field must hold a whole number
// that fits, and a count must not be negative.
bool isWhole(const QJsonValue& v) {
  if (!v.isDouble()) return false;
  const double d = v.toDouble();
  // The 9.2e18 bound stays under the qint64 limit of about 9.22e18, so toInteger cannot overflow.
  // Under this test 3.0 passes, while 2.5, infinities and 1e19 are refused.
  return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18;
}

// Declared ahead because decodeValue and decodeObject call each other for nested records.
Decoded decodeObject(const QJsonValue& value, const Schema& schema, const QString& path);

Decoded decodeMeasure(const QJsonValue& v, const QString& path) {
  if (!v.isObject()) return std::unexpected(Failure{path, "desktop.decode.type"});
  const QJsonObject object = v.toObject();
  const QJsonValue state = object.value(QStringLiteral("state"));
  // A missing state and a state of another type are told apart, so the message names which one it
  // was.
  if (state.isUndefined()) return std::unexpected(Failure{join(path, QStringLiteral("state")), "desktop.decode.missing"});
  if (!state.isString()) return std::unexpected(Failure{join(path, QStringLiteral("state")), "desktop.decode.type"});
  // Starts as an unknown measure with value 0 and an empty reason, so every outcome carries all
  // three keys.
  QVariantMap measure{{QStringLiteral("known"), false}, {QStringLiteral("value"), qint64{0}},
                      {QStringLiteral("reason"), QString()}};
  if (state.toString() == QLatin1String("known")) {
    const QJsonValue value = object.value(QStringLiteral("value"));
    const QString where = join(path, QStringLiteral("value"));
    // For a known state, a null value counts as missing rather than as the wrong type.
    if (value.isUndefined() || value.isNull()) return std::unexpected(Failure{where, "desktop.decode.missing"});
    if (!isWhole(value)) return std::unexpected(Failure{where, "desktop.decode.type"});
    measure[QStringLiteral("known")] = true;
    measure[QStringLiteral("value")] = value.toInteger();
  } else {
    // A reason of another kind is no reason: the measure stays unknown.
    measure[QStringLiteral("reason")] = object.value(QStringLiteral("reason")).toString();
  }
  return QVariant(measure);
}

Decoded decodeValue(const QJsonValue& v, const Field& field, const QString& path) {
  switch (field.kind) {
    case Kind::integer:
      // Each failing case breaks out to the shared type error at the bottom, which carries this
      // field's path.
      if (!isWhole(v)) break;
      return QVariant(v.toInteger());
    case Kind::count:
      // The sign is checked on the double, so -1 is refused, while -0.0 passes and comes out as 0.
      if (!isWhole(v) || v.toDouble() < 0) break;
      return QVariant(v.toInteger());
    case Kind::real:
      if (!v.isDouble() || !std::isfinite(v.toDouble())) break;
      return QVariant(v.toDouble());
    case Kind::measure:
      // A measure reports its own failures with paths below this field, such as "frames.state".
      return decodeMeasure(v, path);
    case Kind::text:
      if (!v.isString()) break;
      return QVariant(v.toString());
    case Kind::boolean:
      if (!v.isBool()) break;
      return QVariant(v.toBool());
    case Kind::texts: {
      if (!v.isArray()) break;
      QStringList list;
      const QJsonArray array = v.toArray();
      for (qsizetype i = 0; i < array.size(); ++i) {
        // The first non-string element fails the whole list with its index in the path, such as
        // "volume.snapshots[2]".
        if (!array[i].isString()) {
          return std::unexpected(Failure{path + QStringLiteral("[%1]").arg(i), "desktop.decode.type"});
        }
        list << array[i].toString();
      }
      return QVariant(list);
    }
    case Kind::object:
      // field.schema must be set for object and objects fields; it is dereferenced without a
      // check.
      return decodeObject(v, *field.schema, path);
    case Kind::objects: {
      if (!v.isArray()) break;
      QVariantList list;
      const QJsonArray array = v.toArray();
      list.reserve(array.size());
      for (qsizetype i = 0; i < array.size(); ++i) {
        Decoded item = decodeObject(array[i], *field.schema, path + QStringLiteral("[%1]").arg(i));
        // A failed element is returned as is, keeping its deeper path.
        if (!item) return item;
        list << std::move(*item);
      }
      return QVariant(list);
    }
  }
  return std::unexpected(Failure{path, "desktop.decode.type"});
}

Decoded decodeObject(const QJsonValue& value, const Schema& schema, const QString& path) {
  // Non-object input, including null or an array, fails here with the current path.
  if (!value.isObject()) return std::unexpected(Failure{path, "desktop.decode.type"});
  const QJsonObject object = value.toObject();
  QVariantMap map;
  for (const Field& field : schema.fields) {
    const QString key = QLatin1String(field.key);
    const auto it = object.constFind(key);
    // A missing key, or null under an optional key, leaves the key out of the map. Null under a
    // required key goes on to decodeValue and fails as the wrong type.
    if (it == object.constEnd() || (it->isNull() && !field.required)) {
      if (field.required) return std::unexpected(Failure{join(path, key), "desktop.decode.missing"});
      continue;
    }
    Decoded decoded = decodeValue(*it, field, join(path, key));
    if (!decoded) return decoded;
    // The output map uses camelCase keys, and JSON keys the schema does not list are never read.
    map.insert(camelCase(field.key), std::move(*decoded));
  }
  return QVariant(map);
}

}  // namespace

// Each underscore is dropped and uppercases the next character, so "free_after_purge_bytes" gives
// "freeAfterPurgeBytes". A trailing underscore simply vanishes.
QString camelCase(const char* snake) {
  QString out;
  bool upper = false;
  for (const char* c = snake; *c; ++c) {
    if (*c == '_') {
      upper = true;
      continue;
    }
    out += upper ? QChar(*c).toUpper() : QChar(*c);
    upper = false;
  }
  return out;
}

std::expected<QVariantMap, QString> decode(const QByteArray& json, const Schema& schema) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  // Any syntax error yields one fixed message; the parser's offset is not shown.
  if (error.error != QJsonParseError::NoError) {
    return std::unexpected(l10n::t(QStringLiteral("desktop.decode.not_json")));
  }
  // A top-level array is still passed on, so it fails as the wrong type at "/" rather than reading
  // as an empty object.
  const QJsonValue root = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
  Decoded decoded = decodeObject(root, schema, {});
  if (!decoded) {
    // The root's empty path is shown as "/", and the reason key is formatted with that location as
    // its one argument.
    const QString where = decoded.error().path.isEmpty() ? QStringLiteral("/") : decoded.error().path;
    return std::unexpected(l10n::format(QLatin1String(decoded.error().reason), {where}));
  }
  return decoded->toMap();
}

std::expected<QVariantList, QString> decodeList(const QByteArray& json, const Schema& schema) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) {
    return std::unexpected(l10n::t(QStringLiteral("desktop.decode.not_json")));
  }
  // Wraps the schema in an unnamed, required objects field, so decodeValue checks the array and
  // each element. Error paths then read like "[0].path".
  const Field list{"", Kind::objects, true, &schema};
  // An object root is passed on, so it fails the array check as the wrong type at "/".
  const QJsonValue root = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
  Decoded decoded = decodeValue(root, list, {});
  if (!decoded) {
    const QString where = decoded.error().path.isEmpty() ? QStringLiteral("/") : decoded.error().path;
    return std::unexpected(l10n::format(QLatin1String(decoded.error().reason), {where}));
  }
  return decoded->toList();
}

}  // namespace records
