// Fonts and painting need an application object; one is made on first use and kept.
#pragma once

#include <QGuiApplication>

inline void EnsureGuiApp() {
  if (QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_rich_text";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}
