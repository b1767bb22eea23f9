// Starts the application (ending at its first paint) and a bare Qt dialog program in turn, and
// reports the time from starting the process to the window painted, median and best of each.
//
//   bench_startup [runs]     (default 21 of each)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shown_clock.h"

namespace {

struct Sample {
  double shownMs;
  double exitedMs;
};

// Runs the program and reads the moment it says it was shown.
bool Run(const char* program, Sample& sample) {
  int out[2];
  if (pipe(out) != 0) return false;
  const long long started = MonotonicMicroseconds();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const long long exited = MonotonicMicroseconds();
  long long shown = 0;
  if (std::sscanf(text.c_str(), "shown %lld", &shown) != 1) return false;
  sample = {static_cast<double>(shown - started) / 1000.0,
            static_cast<double>(exited - started) / 1000.0};
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Best(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
  struct Program {
    const char* name;
    const char* path;
    std::vector<double> shown, exited;
  } programs[] = {{"credora main dialog", CREDORA_STARTUP, {}, {}},
                  {"bare Qt dialog", BARE_STARTUP, {}, {}}};
  // One run of each first, unmeasured: both then start with warm caches.
  for (Program& p : programs) {
    Sample ignored{};
    if (!Run(p.path, ignored)) {
      std::fprintf(stderr, "%s did not start and show: %s\n", p.name, p.path);
      return 1;
    }
  }
  for (int i = 0; i < runs; ++i) {
    for (Program& p : programs) {
      Sample s{};
      if (!Run(p.path, s)) {
        std::fprintf(stderr, "%s failed\n", p.name);
        return 1;
      }
      p.shown.push_back(s.shownMs);
      p.exited.push_back(s.exitedMs);
    }
  }
  std::printf("start-up to first paint, %d runs each (ms)\n", runs);
  for (const Program& p : programs) {
    std::printf("  %-22s median %7.1f  best %7.1f   (whole run median %7.1f)\n", p.name,
                Median(p.shown), Best(p.shown), Median(p.exited));
  }
  std::printf("  ratio of medians       %7.2f\n",
              Median(programs[0].shown) / Median(programs[1].shown));
  return 0;
}
