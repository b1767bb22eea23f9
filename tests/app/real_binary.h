// The real program run as a user runs it from a shell: its own working directory and runtime
// directory, no display unless a test asks for the offscreen one, its output kept.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace credora::test {

struct Finished {
  int exitCode = -1;  // -1 when it did not end by itself within the time
  std::string out;
  std::string err;
};

class RealBinary {
 public:
  RealBinary();  // a private folder with a runtime directory in it
  ~RealBinary();

  const std::string& folder() const { return folder_; }
  const std::string& runtime() const { return runtime_; }

  // Variables set (a value) or removed (none) for the program; DISPLAY, WAYLAND_DISPLAY and
  // QT_QPA_PLATFORM are removed unless set here.
  void setVariable(std::string name, std::optional<std::string> value);

  // Runs to the end (killed after a minute) in the working directory `in`.
  Finished run(const std::vector<std::string>& arguments, const std::string& in);
  // Starts without waiting; the process is killed at the end of the test at the latest.
  pid_t start(const std::vector<std::string>& arguments, const std::string& in);
  void kill(pid_t pid);
  // A started process that the test has waited for itself, so it is not killed at the end.
  void forget(pid_t pid);

 private:
  pid_t spawn(const std::vector<std::string>& arguments, const std::string& in,
              const std::string& out, const std::string& err);

  std::string folder_;
  std::string runtime_;
  std::vector<std::pair<std::string, std::optional<std::string>>> variables_;
  std::vector<pid_t> started_;
};

}  // namespace credora::test
