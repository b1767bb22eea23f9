// Where tests leave printed documents and pictures for a person to look at: CREDORA_REVIEW_DIR,
// or /tmp/credora-review.
#pragma once

#include <QDir>
#include <QString>
#include <cstdlib>

namespace credora::test {

inline QString ReviewDirectory() {
  const char* configured = std::getenv("CREDORA_REVIEW_DIR");
  const QString dir = configured && *configured ? QString(configured) : "/tmp/credora-review";
  QDir().mkpath(dir);
  return dir;
}

// The path of a file named `name` in the review folder.
inline QString ReviewFile(const QString& name) {
  return ReviewDirectory() + "/" + name;
}

}  // namespace credora::test
