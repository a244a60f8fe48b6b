// Runs a fuzz harness over files without libFuzzer, for the ordinary test
// build: each argument is a file or a folder of files (one input each).
// Exits 0 when every input ran through; a failed check aborts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int RunOne(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    return 1;
  }
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int failures = 0;
  int inputs = 0;
  for (int position = 1; position < argc; ++position) {
    const std::filesystem::path argument(argv[position]);
    std::vector<std::filesystem::path> paths;
    if (std::filesystem::is_directory(argument)) {
      for (const auto& entry : std::filesystem::directory_iterator(argument)) {
        if (entry.is_regular_file()) paths.push_back(entry.path());
      }
    } else {
      paths.push_back(argument);
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
      failures += RunOne(path);
      ++inputs;
    }
  }
  std::printf("%d input(s) run\n", inputs);
  return failures == 0 && inputs > 0 ? 0 : 1;
}
