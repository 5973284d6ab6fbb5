// What a save costs when its folder holds many names: each run's saves into an empty folder and into one of
// 200,000 files, the first save of a run (which looks for leftovers of killed saves) and the later ones.
//
//   bench_save_in_full_folder [FOLDER] [RUNS]
//
// FOLDER (default: a new one under the temporary folder, removed after) holds the two folders; a kept FOLDER
// keeps its 200,000 files for the next time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "toolkit/files/replace_file.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int names = 200000;
constexpr int laterSaves = 40;
const std::string saveLine = "\"1\",\"0\",\"1000\",\"0\",\"0\",\"0\",\"2000\",\"0\"\r\n";

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    double first;
    double later; // the median of the run's later saves
};

// One run of the game: its first save, then the later ones.
Run saveARun(const fs::path& file) {
    pantrino::ReplacedFile slot(file);
    std::vector<double> times;
    for (int i = 0; i <= laterSaves; ++i) {
        const auto start = Clock::now();
        if (!slot.replace(saveLine)) {
            std::fprintf(stderr, "cannot save %s\n", file.c_str());
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return {times.front(), median({times.begin() + 1, times.end()})};
}

} // namespace

int main(int argc, char** argv) {
    const bool kept = argc > 1;
    fs::path root = kept ? fs::path(argv[1]) : fs::temp_directory_path() / "pantrino-bench-save-XXXXXX";
    if (!kept) {
        std::string pattern = root.string();
        if (!mkdtemp(pattern.data())) return 1;
        root = pattern;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    fs::create_directories(root / "empty");
    fs::create_directories(root / "full");
    for (int i = 0; i < names; ++i) {
        const fs::path name = root / "full" / ("photo-" + std::to_string(i) + ".jpg");
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
    std::vector<double> firstEmpty, firstFull, laterEmpty, laterFull;
    for (int run = 0; run < runs; ++run) {
        const Run empty = saveARun(root / "empty" / "save.dat");
        const Run full = saveARun(root / "full" / "save.dat");
        firstEmpty.push_back(empty.first);
        laterEmpty.push_back(empty.later);
        firstFull.push_back(full.first);
        laterFull.push_back(full.later);
    }
    std::printf("first save of a run: %.2f ms empty, %.2f ms beside %d names\n", median(firstEmpty),
                median(firstFull), names);
    std::printf("later saves: %.2f ms empty, %.2f ms beside %d names\n", median(laterEmpty),
                median(laterFull), names);
    std::printf("extra: first %.2f ms, later %.2f ms\n", median(firstFull) - median(firstEmpty),
                median(laterFull) - median(laterEmpty));
    if (!kept) fs::remove_all(root);
    return 0;
}
