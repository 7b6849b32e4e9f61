// Listing a folder for the file choosers: the scan that both styles run at
// every change of folder or type (listing, case-insensitive numeric sort,
// folder test, split by pattern) for folders of 1,250 to 10,000 files,
// beside the raw listing of the same folder (readdir and one stat per
// entry) measured in the same run. The scan should grow as n log n.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/file_chooser_rules.h"

namespace {

// A folder of n files named as decks and models are ("door12.k",
// "Part7.kv", ...) and a few sub-folders, made once per size.
std::string make_folder(int n) {
  char tmpl[] = "/tmp/kvbench_chooser_XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) std::abort();
  const std::string folder = std::string(dir) + "/";
  const char* stems[] = {"door", "Part", "binder", "Blank", "run"};
  const char* exts[] = {".k", ".kv", ".dyn", ".igs", ".txt"};
  for (int i = 0; i < n; ++i) {
    const std::string name = folder + stems[i % 5] + std::to_string(i * 7919 % n) + exts[(i / 5) % 5];
    if (FILE* f = std::fopen(name.c_str(), "w")) std::fclose(f);
  }
  for (int i = 0; i < 20; ++i) mkdir((folder + "sub" + std::to_string(i)).c_str(), 0755);
  return folder;
}

void remove_folder(const std::string& folder) {
  std::vector<std::string> entries;
  list_folder_entries(folder, entries);
  for (const std::string& e : entries) {
    if (e == "./" || e == "../") continue;
    if (e.back() == '/')
      rmdir((folder + e).c_str());
    else
      std::remove((folder + e).c_str());
  }
  rmdir(folder.c_str());
}

void BM_ChooserScan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string folder = make_folder(n);
  const std::vector<std::string> patterns = parse_filter_patterns("LSDYNA (*.dyn;*.k;*.kv)");
  ChooserListing listing;
  for (auto _ : state) {
    scan_chooser_folder(folder, patterns, listing);
    benchmark::DoNotOptimize(listing.total);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
  remove_folder(folder);
}
BENCHMARK(BM_ChooserScan)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// The raw listing: what the scan cannot go below.
void BM_RawListing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string folder = make_folder(n);
  for (auto _ : state) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* e = readdir(dir)) {
      struct stat st {};
      if (stat((folder + e->d_name).c_str(), &st) == 0) ++count;
    }
    closedir(dir);
    benchmark::DoNotOptimize(count);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
  remove_folder(folder);
}
BENCHMARK(BM_RawListing)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
