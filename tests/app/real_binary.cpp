/*
 * Runs the built program as a child process for the tests. The constructor makes a private
 * temporary folder holding a runtime directory. spawn forks, then sets the child's environment,
 * output files and working directory before exec. run waits for the child and collects its exit
 * code and output, while start lists the child so the destructor can kill and reap it. kill and
 * forget take a process off that list.
 */
#include "tests/app/real_binary.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "tests/support/file_bytes.h"
#include "tests/support/waiting.h"

namespace credora::test {

RealBinary::RealBinary() {
  std::string pattern = (std::filesystem::temp_directory_path() / "credora-cli-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so afterwards the buffer holds the name of the folder it
  // created.
  if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  runtime_ = folder_ + "/runtime";
  std::filesystem::create_directory(runtime_);
  // owner_all leaves the runtime directory to its owner alone.
  std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
}

RealBinary::~RealBinary() {
  // Any children still listed are killed and reaped, so none outlives the test or is left a
  // zombie.
  for (const pid_t pid : started_) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

void RealBinary::setVariable(std::string name, std::optional<std::string> value) {
  variables_.emplace_back(std::move(name), std::move(value));
}

pid_t RealBinary::spawn(const std::vector<std::string>& arguments, const std::string& in,
                        const std::string& out, const std::string& err) {
  const pid_t pid = ::fork();
  // The parent gets the child's pid here; everything below runs only in the child.
  if (pid != 0) return pid;
  // The display variables are removed first, so a value given through setVariable, applied
  // afterwards, wins.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(name);
  ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  for (const auto& [name, value] : variables_) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Exit code 127 is the child's only sign that opening an output file, redirecting, changing
  // directory or exec failed.
  if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0 ||
      ::chdir(in.c_str()) != 0) {
    ::_exit(127);
  }
  // argv[0] is the binary's path, and the list ends with the null pointer that execv requires.
  std::vector<char*> argv = {const_cast<char*>(CREDORA_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(CREDORA_BINARY, argv.data());
  ::_exit(127);
}

Finished RealBinary::run(const std::vector<std::string>& arguments, const std::string& in) {
  const std::string out = folder_ + "/stdout";
  const std::string err = folder_ + "/stderr";
  const pid_t pid = spawn(arguments, in, out, err);
  Finished finished;
  const std::optional<int> status = WaitForExit(pid, std::chrono::seconds(60));
  // A child still running after 60 seconds is killed and reaped. exitCode then stays -1, as it
  // also does for a child that was ended by a signal.
  if (!status) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  } else if (WIFEXITED(*status)) {
    finished.exitCode = WEXITSTATUS(*status);
  }
  finished.out = ReadFileBytes(out);
  finished.err = ReadFileBytes(err);
  return finished;
}

pid_t RealBinary::start(const std::vector<std::string>& arguments, const std::string& in) {
  const pid_t pid = spawn(arguments, in, folder_ + "/started.out", folder_ + "/started.err");
  // Only a positive pid, meaning a real child, is listed for the destructor.
  if (pid > 0) started_.push_back(pid);
  return pid;
}

void RealBinary::kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // Taking the pid off the list keeps the destructor from signalling a pid that may by then belong
  // to another process.
  std::erase(started_, pid);
}

void RealBinary::forget(pid_t pid) {
  std::erase(started_, pid);
}

}  // namespace credora::test
