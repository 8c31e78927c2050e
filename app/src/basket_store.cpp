#include "basket_store.h"

void BasketStore::add(const QString& path) {
  if (path.isEmpty() || items_.contains(path)) return;
  items_ << path;
  emit itemsChanged();
}

void BasketStore::remove(const QString& path) {
  if (items_.removeAll(path) > 0) emit itemsChanged();
}

void BasketStore::clear() {
  if (items_.isEmpty()) return;
  items_.clear();
  emit itemsChanged();
}
