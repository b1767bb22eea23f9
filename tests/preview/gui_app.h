// Widgets, fonts and painting need an application object; one is made on first use and kept.
#pragma once

#include <QApplication>

inline void EnsureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_preview";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}
