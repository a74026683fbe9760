#include "scenefile/load_on_threads.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "scenefile/scene_reader.h"

namespace minihost {
namespace {

namespace ondemand = simdjson::ondemand;

// Children are handed out in runs of about this many bytes or more, several runs per thread
// so that a slow run does not hold the others up.
constexpr size_t kMinRunBytes = size_t{64} << 10;
constexpr size_t kRunsPerThread = 8;

struct Run {
  size_t first;
  size_t end;
};

std::vector<Run> SplitIntoRuns(const std::vector<std::string_view>& children, unsigned threads) {
  size_t total = 0;
  for (std::string_view child : children) total += child.size();
  const size_t target = std::max(kMinRunBytes, total / (size_t{threads} * kRunsPerThread));
  std::vector<Run> runs;
  size_t bytes = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    if (runs.empty() || bytes >= target) {
      runs.push_back(Run{i, i});
      bytes = 0;
    }
    runs.back().end = i + 1;
    bytes += children[i].size();
  }
  return runs;
}

class ChildBuilders {
 public:
  ChildBuilders(SceneData& scene, const std::vector<std::string_view>& children, const char* readableEnd)
      : scene_(scene), children_(children), readableEnd_(readableEnd), nodes_(children.size()) {}

  bool Build(unsigned threads) {
    runs_ = SplitIntoRuns(children_, threads);
    firstLane_ = scene_.AddLanes(runs_.size());
    scene_.BeginShared();
    std::vector<std::thread> helpers;
    const size_t wanted = std::min<size_t>(threads, runs_.size());
    try {
      while (helpers.size() + 1 < wanted) helpers.emplace_back([this] { Work(); });
    } catch (...) {
      // Fewer threads than asked: the ones there are share the runs.
    }
    Work();
    for (std::thread& helper : helpers) helper.join();
    scene_.EndShared();
    if (failed_) return false;
    for (Object* node : nodes_) scene_.AttachChild(node);
    return true;
  }

 private:
  void Work() {
    ondemand::parser parser;
    try {
      for (size_t r = nextRun_++; r < runs_.size() && !failed_; r = nextRun_++) {
        SceneData::LaneScope lane(scene_.Span(), firstLane_ + r);
        for (size_t i = runs_[r].first; i < runs_[r].end && !failed_; ++i) {
          const std::string_view text = children_[i];
          if (parser.capacity() < text.size() && parser.allocate(text.size(), kMaxJsonDepth)) {
            throw std::bad_alloc();
          }
          ondemand::document document;
          const size_t readable = static_cast<size_t>(readableEnd_ - text.data());
          if (parser.iterate(text.data(), text.size(), readable).get(document)) throw JsonSyntaxFault{};
          nodes_[i] = ReadDetachedChild(document, scene_);
        }
        scene_.Complete();
      }
    } catch (...) {
      failed_ = true;
    }
  }

  SceneData& scene_;
  const std::vector<std::string_view>& children_;
  const char* readableEnd_;
  std::vector<Object*> nodes_;
  std::vector<Run> runs_;
  size_t firstLane_ = 0;
  std::atomic<size_t> nextRun_{0};
  std::atomic<bool> failed_{false};
};

}  // namespace

bool LoadOnThreads(const char* data, size_t length, size_t padded, SceneData& scene, unsigned threads) {
  std::vector<std::string_view> children;
  try {
    ondemand::parser parser;
    if (parser.allocate(length, kMaxJsonDepth)) return false;
    ondemand::document document;
    if (parser.iterate(data, length, padded).get(document)) return false;
    ReadSceneOutline(document, scene, children);
  } catch (...) {
    return false;
  }
  try {
    if (!ChildBuilders(scene, children, data + padded).Build(threads)) return false;
    scene.Complete();
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace minihost
