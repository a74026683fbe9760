// plyhost run --pass shadow end to end on generated canonical scenes, measured in one
// interleaved run beside: simdjson's DOM parse + minified write of the same file to a
// file (no fsync), the floor of reading the bytes once and writing them once, and jq
// making one field edit. Each step runs in a process of its own (its peak memory is its
// own); times are medians. Also the million-entry scene whose attributes are left to the
// loader's defaults, and the scene model's bytes per property. Then the first size's
// run against simdjson's round trip with both pinned (taskset) to one core, two cores and
// every core the bench may use, and the wide scene's time and peaks (run and check). And a
// sparse scene (the generator's own text, which leaves what the loader completes out) run
// in the kept form and with --complete, time and bytes written.
//
//   e2e_bench [--sizes 100,1000] [--rounds 5] [--entries 1000000] [--wide 1000000]
//             [--cores 1,2,all] [--cpus 5-14] [--sparse-mb 20] [--no-jq] [--dir DIR]
//             [--plyhost PROGRAM [--no-complete]] [--pinned-only]
//   e2e_bench --sizes 100 --write-scene FILE   writes the canonical scene only (to profile)
//   e2e_bench --write-wide FILE                writes the wide scene only (to profile)
//   e2e_bench --simdjson-round-trip IN OUT     one simdjson round trip (run under taskset)
// The pinned runs take the first CPUs of --cpus (a taskset list), else of the bench's own
// affinity (so `taskset -c 2-14 e2e_bench` pins to 2, then 2,3, then 2-14).
// --pinned-only prints the pinned table alone (first size).
// --plyhost measures another build (an older one: --no-complete leaves out the rows of
// --complete, which it may not know); the canonical scene is always made by this build.
#include <simdjson.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "scene_generator.h"

namespace {

namespace fs = std::filesystem;
using e2e::Measured;

struct Settings {
  std::vector<std::uint64_t> sizesMb{100};
  int rounds = 5;
  std::uint64_t entries = 1000000;
  std::uint64_t wide = 1000000;
  std::vector<std::string> cores{"1", "2", "all"};
  bool jq = true;
  bool complete = true;
  bool pinnedOnly = false;
  std::uint64_t sparseMb = 20;
  std::string cpus;  // taskset -c list for the pinned runs; empty: the bench's affinity
  std::string dir;
  std::string writeScene;
  std::string writeWide;
};

// The plyhost measured: the one built with the bench unless --plyhost names another (a
// build from before a change, say).
std::string plyhostProgram = PLYHOST_PROGRAM;

Settings ReadSettings(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(word + " needs a value");
      return argv[++i];
    };
    if (word == "--sizes") {
      settings.sizesMb.clear();
      std::stringstream list(value());
      for (std::string item; std::getline(list, item, ',');) settings.sizesMb.push_back(std::stoull(item));
    } else if (word == "--rounds") {
      settings.rounds = std::max(1, std::stoi(value()));
    } else if (word == "--entries") {
      settings.entries = std::stoull(value());
    } else if (word == "--wide") {
      settings.wide = std::stoull(value());
    } else if (word == "--cores") {
      settings.cores.clear();
      std::stringstream list(value());
      for (std::string item; std::getline(list, item, ',');) settings.cores.push_back(item);
    } else if (word == "--cpus") {
      settings.cpus = value();
    } else if (word == "--plyhost") {
      plyhostProgram = value();
    } else if (word == "--write-wide") {
      settings.writeWide = value();
    } else if (word == "--no-jq") {
      settings.jq = false;
    } else if (word == "--pinned-only") {
      settings.pinnedOnly = true;
    } else if (word == "--no-complete") {
      settings.complete = false;
    } else if (word == "--sparse-mb") {
      settings.sparseMb = std::stoull(value());
    } else if (word == "--write-scene") {
      settings.writeScene = value();
    } else if (word == "--dir") {
      settings.dir = value();
    } else {
      throw std::runtime_error("unknown argument " + word);
    }
  }
  return settings;
}

// Takes a copy, so sorting leaves the caller's list alone. Five values give the third smallest;
// four give the mean of the second and third. The list must not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// write may accept fewer bytes than asked, so the loop moves on by what was taken until nothing is
// left. An error or a zero-byte write ends it with false.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Returns an exit code for RunInChild: 1 when the load, parse, open, write or close fails,
// otherwise 0.
int SimdjsonRoundTrip(const std::string& input, const std::string& output) {
  simdjson::padded_string text;
  if (simdjson::padded_string::load(input).get(text)) return 1;
  // The DOM lives in the parser's buffers, so the parser must outlive root.
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text).get(root)) return 1;
  const std::string written = simdjson::minify(root);
  const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return 1;
  const bool ok = WriteAll(fd, written.data(), written.size());
  // close stands first in the test so that it runs even after a failed write; its own error counts
  // as a failure too.
  return close(fd) == 0 && ok ? 0 : 1;
}

int ReadAndWriteOnce(const std::string& input, const std::string& output) {
  const std::uint64_t size = fs::file_size(input);
  // A plain new char[] leaves the bytes uninitialised, so no pass of zeroing is added to the
  // floor.
  std::unique_ptr<char[]> bytes(new char[size]);
  const int in = open(input.c_str(), O_RDONLY);
  if (in < 0) return 1;
  size_t got = 0;
  while (got < size) {
    // read may return less than asked. Reaching the end before size bytes counts as a failure.
    const ssize_t n = read(in, bytes.get() + got, size - got);
    if (n <= 0) return 1;
    got += static_cast<size_t>(n);
  }
  close(in);
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return 1;
  const bool ok = WriteAll(out, bytes.get(), size);
  return close(out) == 0 && ok ? 0 : 1;
}

Measured RunPlyhost(const std::string& input, const std::string& output, const std::vector<std::string>& pin = {},
                    bool complete = false, const std::string& program = plyhostProgram) {
  fs::remove(output);
  std::vector<std::string> argv = pin;
  for (const std::string& word : {program, std::string("run")}) argv.push_back(word);
  for (const std::string& word : {input, std::string("--pass"), std::string("shadow"), std::string("-o"), output}) {
    argv.push_back(word);
  }
  if (complete) argv.emplace_back("--complete");
  return e2e::RunProgram(argv);
}

// The CPUs of a taskset list ("5", "5,6", "2-14", "2-4,9"), in order.
std::vector<int> CpuList(const std::string& text) {
  std::vector<int> cpus;
  std::stringstream list(text);
  for (std::string item; std::getline(list, item, ',');) {
    const size_t dash = item.find('-');
    const int first = std::stoi(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
    if (first < 0 || last < first || last >= CPU_SETSIZE) throw std::runtime_error("bad CPU list " + text);
    for (int cpu = first; cpu <= last; ++cpu) cpus.push_back(cpu);
  }
  if (cpus.empty()) throw std::runtime_error("empty CPU list");
  return cpus;
}

// The CPUs the pinned runs take: --cpus, else those this process may run on, in order.
std::string cpusGiven;
std::vector<int> AllowedCpus() {
  if (!cpusGiven.empty()) return CpuList(cpusGiven);
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) throw std::runtime_error("sched_getaffinity failed");
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}

// "taskset -c LIST" for the first `count` of those CPUs ("all": every one).
std::vector<std::string> Pin(const std::string& count) {
  const std::vector<int> cpus = AllowedCpus();
  const size_t n = count == "all" ? cpus.size() : std::min(cpus.size(), static_cast<size_t>(std::stoul(count)));
  std::string list;
  for (size_t i = 0; i < n; ++i) list += (i > 0 ? "," : "") + std::to_string(cpus[i]);
  return {"taskset", "-c", list};
}

// Decimal megabytes, rounded to a whole number: 104857600 bytes give 105 MB.
std::string Mb(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

// The widths match the header main prints: 72, 8 and 8 characters plus a space on each side make
// its rules of 74, 10 and 10 dashes.
void Row(const std::string& figure, double value, const std::string& goal) {
  std::printf("| %-72s | %8.2f | %-8s |\n", figure.c_str(), value, goal.c_str());
}

// Writes a canonical scene of about `sizeMb` MB to `canonical`.
void WriteCanonicalScene(const std::string& dir, std::uint64_t sizeMb, const std::string& canonical) {
  const std::string generated = dir + "/generated.json";
  // The canonical form is many times the generated text (indentation, defaults written
  // out), so a small sample sets how much text makes a canonical file of the size asked.
  // It is written complete by this build whichever plyhost is measured.
  e2e::WriteMixedScene(generated, 1000000);
  RunPlyhost(generated, canonical, {}, true, PLYHOST_PROGRAM);
  const double growth = static_cast<double>(fs::file_size(canonical)) / static_cast<double>(fs::file_size(generated));
  e2e::WriteMixedScene(generated, static_cast<std::uint64_t>(static_cast<double>(sizeMb) * 1e6 / growth));
  RunPlyhost(generated, canonical, {}, true, PLYHOST_PROGRAM);
  fs::remove(generated);
}

void MeasureSize(const Settings& settings, std::uint64_t sizeMb) {
  const std::string canonical = settings.dir + "/canonical.json";
  WriteCanonicalScene(settings.dir, sizeMb, canonical);
  const std::uint64_t fileBytes = fs::file_size(canonical);
  const std::string out = settings.dir + "/out.json";
  ReadAndWriteOnce(canonical, out);  // warms the page cache

  std::vector<double> plyhost, simdjson, floor;
  std::uint64_t plyhostPeak = 0;
  for (int round = 0; round < settings.rounds; ++round) {
    Measured run = RunPlyhost(canonical, out);
    plyhost.push_back(run.seconds);
    plyhostPeak = std::max(plyhostPeak, run.peakBytes);
    fs::remove(out);
    simdjson.push_back(e2e::RunInChild([&] { return SimdjsonRoundTrip(canonical, out); }).seconds);
    fs::remove(out);
    floor.push_back(e2e::RunInChild([&] { return ReadAndWriteOnce(canonical, out); }).seconds);
  }
  const std::string label = "canonical scene " + Mb(fileBytes);
  const double run = Median(plyhost);
  std::printf("| %-72s | %8.3f | %-8s |\n", ("plyhost run --pass shadow, s, " + label).c_str(), run, "");
  Row("run / simdjson DOM parse + minified write, " + label, run / Median(simdjson), "<= 0.8");
  Row("run / read + write floor, " + label, run / Median(floor), "");
  Row("run peak memory / file, " + label, static_cast<double>(plyhostPeak) / static_cast<double>(fileBytes), "<= 1.5");
  RunPlyhost(canonical, out);
  Row("written / read, " + label, static_cast<double>(fs::file_size(out)) / static_cast<double>(fileBytes), "");
  if (settings.jq) {
    fs::remove(out);
    const double jq = e2e::RunProgram({"jq", "-c", ".chor.name = \"Edited\"", canonical}, out).seconds;
    Row("jq one field edit / run, " + label, jq / run, ">= 10");
    Row("jq one field edit / simdjson round trip, " + label, jq / Median(simdjson), "");
  }
  fs::remove(out);
  fs::remove(canonical);
}

// The generator's text as it is: models, groups and lights leave what the loader
// completes out, so the kept form writes about what was read and --complete all of it.
void MeasureSparse(const Settings& settings) {
  const std::string scene = settings.dir + "/sparse.json";
  const std::string out = settings.dir + "/out.json";
  const std::uint64_t fileBytes = e2e::WriteMixedScene(scene, settings.sparseMb * 1000000);
  ReadAndWriteOnce(scene, out);  // warms the page cache
  std::vector<double> kept, complete;
  std::uint64_t keptBytes = 0, completeBytes = 0;
  for (int round = 0; round < settings.rounds; ++round) {
    kept.push_back(RunPlyhost(scene, out).seconds);
    keptBytes = fs::file_size(out);
    if (settings.complete) {
      complete.push_back(RunPlyhost(scene, out, {}, true).seconds);
      completeBytes = fs::file_size(out);
    }
  }
  const std::string label = "sparse scene " + Mb(fileBytes);
  const auto ratio = [fileBytes](std::uint64_t bytes) {
    return static_cast<double>(bytes) / static_cast<double>(fileBytes);
  };
  std::printf("| %-72s | %8.3f | %-8s |\n", ("plyhost run --pass shadow, s, " + label).c_str(), Median(kept), "");
  Row("written / read, " + label, ratio(keptBytes), "");
  if (settings.complete) {
    std::printf("| %-72s | %8.3f | %-8s |\n", ("plyhost run --pass shadow --complete, s, " + label).c_str(),
                Median(complete), "");
    Row("written / read, --complete, " + label, ratio(completeBytes), "");
  }
  fs::remove(out);
  fs::remove(scene);
}

std::uint64_t CheckedProperties(const std::string& scene, const std::string& dir) {
  const std::string summary = dir + "/check.txt";
  e2e::RunProgram({plyhostProgram, "check", scene}, summary);
  std::ifstream in(summary);
  std::string line;
  std::getline(in, line);
  const size_t at = line.find("properties ");
  if (at == std::string::npos) throw std::runtime_error("no property count in: " + line);
  return std::stoull(line.substr(at + 11));
}

void MeasureDefaults(const Settings& settings) {
  const std::string scene = settings.dir + "/defaults.json";
  const std::string tiny = settings.dir + "/tiny.json";
  const std::string out = settings.dir + "/out.json";
  const std::uint64_t fileBytes = e2e::WriteDefaultsScene(scene, settings.entries);
  e2e::WriteDefaultsScene(tiny, 1);
  const Measured run = RunPlyhost(scene, out);
  const std::uint64_t written = fs::file_size(out);
  fs::remove(out);
  const std::uint64_t properties = CheckedProperties(scene, settings.dir);
  const Measured check = e2e::RunProgram({plyhostProgram, "check", scene});
  const Measured empty = e2e::RunProgram({plyhostProgram, "check", tiny});
  const double modelBytes = static_cast<double>(check.peakBytes) - static_cast<double>(empty.peakBytes) -
                            static_cast<double>(fileBytes);
  const std::string label = std::to_string(settings.entries) + " entries with defaults, " + Mb(fileBytes);
  Row("run peak memory / file, " + label, static_cast<double>(run.peakBytes) / static_cast<double>(fileBytes), "<= 6");
  Row("written / read, " + label, static_cast<double>(written) / static_cast<double>(fileBytes), "");
  Row("scene model bytes per property (plyhost check), " + label, modelBytes / static_cast<double>(properties), "");
  fs::remove(scene);
  fs::remove(tiny);
}

// Both pinned the same way, in turn, `rounds` times; the medians' ratio per core count.
void MeasurePinned(const Settings& settings, std::uint64_t sizeMb) {
  const std::string canonical = settings.dir + "/canonical.json";
  WriteCanonicalScene(settings.dir, sizeMb, canonical);
  const std::string out = settings.dir + "/out.json";
  ReadAndWriteOnce(canonical, out);
  const std::string label = "canonical scene " + Mb(fs::file_size(canonical));
  std::printf("\n| cores (taskset), %s | plyhost run --pass shadow, s | simdjson round trip, s | ratio | goal "
              "| plyhost CPU, s | simdjson CPU, s |\n|---|---|---|---|---|---|---|\n", label.c_str());
  for (const std::string& cores : settings.cores) {
    std::vector<std::string> pin = Pin(cores);
    std::vector<std::string> simdjsonArgv = pin;
    for (const std::string& word :
         {fs::read_symlink("/proc/self/exe").string(), std::string("--simdjson-round-trip"), canonical, out}) {
      simdjsonArgv.push_back(word);
    }
    std::vector<double> plyhost, simdjson, plyhostCpu, simdjsonCpu;
    for (int round = 0; round < settings.rounds; ++round) {
      const Measured run = RunPlyhost(canonical, out, pin);
      plyhost.push_back(run.seconds);
      plyhostCpu.push_back(run.cpuSeconds);
      fs::remove(out);
      const Measured trip = e2e::RunProgram(simdjsonArgv);
      simdjson.push_back(trip.seconds);
      simdjsonCpu.push_back(trip.cpuSeconds);
      fs::remove(out);
    }
    const char* goal = cores == "1" ? "<= 1.0" : cores == "2" ? "<= 0.6" : "<= 0.63";
    const std::string shown = cores == "all" ? "all (" + std::to_string(AllowedCpus().size()) + ")" : cores;
    std::printf("| %s | %.3f | %.3f | %.2f | %s | %.3f | %.3f |\n", shown.c_str(), Median(plyhost), Median(simdjson),
                Median(plyhost) / Median(simdjson), goal, Median(plyhostCpu), Median(simdjsonCpu));
  }
  fs::remove(canonical);
}

void MeasureWide(const Settings& settings) {
  const std::string scene = settings.dir + "/wide.json";
  const std::string out = settings.dir + "/out.json";
  const double fileBytes = static_cast<double>(e2e::WriteWideScene(scene, settings.wide));
  std::vector<double> runSeconds, checkSeconds;
  std::uint64_t runPeak = 0, checkPeak = 0;
  for (int round = 0; round < std::min(settings.rounds, 3); ++round) {
    const Measured run = RunPlyhost(scene, out);
    runSeconds.push_back(run.seconds);
    runPeak = std::max(runPeak, run.peakBytes);
    fs::remove(out);
    const Measured check = e2e::RunProgram({plyhostProgram, "check", scene});
    checkSeconds.push_back(check.seconds);
    checkPeak = std::max(checkPeak, check.peakBytes);
  }
  const std::string label = "wide scene, " + std::to_string(settings.wide) + " containers, " +
                            Mb(static_cast<std::uint64_t>(fileBytes));
  std::printf("\n| figure | value | goal |\n|---|---|---|\n");
  std::printf("| plyhost run --pass shadow, s, %s | %.3f | |\n", label.c_str(), Median(runSeconds));
  std::printf("| plyhost check, s, %s | %.3f | |\n", label.c_str(), Median(checkSeconds));
  std::printf("| run peak memory / file, %s | %.2f | <= 4 |\n", label.c_str(), static_cast<double>(runPeak) / fileBytes);
  std::printf("| check peak memory / file, %s | %.2f | <= 4 |\n", label.c_str(), static_cast<double>(checkPeak) / fileBytes);
  fs::remove(scene);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::string(argv[1]) == "--simdjson-round-trip") return SimdjsonRoundTrip(argv[2], argv[3]);
    Settings settings = ReadSettings(argc, argv);
    cpusGiven = settings.cpus;
    bool own = settings.dir.empty();
    if (own) {
      std::string pattern = (fs::temp_directory_path() / "plyforge-e2e-XXXXXX").string();
      if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
      settings.dir = pattern;
    }
    if (!settings.writeScene.empty()) {
      WriteCanonicalScene(settings.dir, settings.sizesMb.front(), settings.writeScene);
      if (own) fs::remove_all(settings.dir);
      return 0;
    }
    if (!settings.writeWide.empty()) {
      e2e::WriteWideScene(settings.writeWide, settings.wide);
      if (own) fs::remove_all(settings.dir);
      return 0;
    }
    if (settings.pinnedOnly) {
      MeasurePinned(settings, settings.sizesMb.front());
      if (own) fs::remove_all(settings.dir);
      return 0;
    }
    std::printf("| %-72s | %8s | %-8s |\n|%s|%s|%s|\n", "figure", "value", "goal",
                std::string(74, '-').c_str(), std::string(10, '-').c_str(), std::string(10, '-').c_str());
    for (std::uint64_t size : settings.sizesMb) MeasureSize(settings, size);
    if (settings.sparseMb > 0) MeasureSparse(settings);
    if (settings.entries > 0) MeasureDefaults(settings);
    if (!settings.cores.empty()) MeasurePinned(settings, settings.sizesMb.front());
    if (settings.wide > 0) MeasureWide(settings);
    if (own) fs::remove_all(settings.dir);
  } catch (const std::exception& error) {
    std::cerr << "e2e_bench: " << error.what() << "\n";
    return 1;
  }
}
