// The app's C++ tests: QtTest classes gathered into one executable. Each file
// registers its class with APP_TEST; main runs them all in a temporary home
// (HOME and the XDG folders), with the fake engine beside the executable.
#pragma once

#include <QObject>
#include <QString>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

namespace apptest {

using Factory = std::function<std::unique_ptr<QObject>()>;
std::vector<Factory>& registry();

struct Registrar {
  explicit Registrar(Factory f) { registry().push_back(std::move(f)); }
};

// The temporary home of this run.
QString home();
// Source folder of these tests (the fake engine, fixtures).
QString sourceDir();
// Puts the fake engine beside the executable, or takes it away.
void installFakeEngine();
void removeFakeEngine();
// Removes the settings file and the data folder.
void resetState();

}  // namespace apptest

#define APP_TEST(Class) \
  static apptest::Registrar registrar_##Class([] { return std::make_unique<Class>(); });
