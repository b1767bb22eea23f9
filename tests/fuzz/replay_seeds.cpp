// The main of a seed replay: hands every file of the folders named on the command line to the
// fuzz target once, in name order, as libFuzzer hands it its corpus. A target that finds a
// fault aborts, and the sanitizers report what they catch; a folder without seeds fails.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");  // as the application runs
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <seed folder>...\n", argv[0]);
    return 2;
  }
  int fed = 0;
  for (int i = 1; i < argc; ++i) {
    std::set<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
      if (entry.is_regular_file()) seeds.insert(entry.path());
    }
    for (const std::filesystem::path& seed : seeds) {
      std::ifstream in(seed, std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
      if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", seed.c_str());
        return 1;
      }
      std::printf("%s (%zu bytes)\n", seed.filename().c_str(), bytes.size());
      std::fflush(stdout);
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      ++fed;
    }
  }
  if (fed == 0) {
    std::fprintf(stderr, "no seeds in the folders given\n");
    return 1;
  }
  std::printf("%d seeds, no fault\n", fed);
  return 0;
}
