#include "scenefile/load_on_threads.h"

#include <simdjson.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scenefile/child_finder.h"
#include "scenefile/scene_reader.h"

namespace scenefile {
namespace {

namespace ondemand = simdjson::ondemand;

// Children are handed out in runs of about this many bytes or more, several runs per thread
// so that a slow run does not hold the others up.
constexpr size_t kMinRunBytes = size_t{64} << 10;
constexpr size_t kRunsPerThread = 8;

// Neighbouring children read by one thread into one lane.
struct ChildRun {
  std::vector<std::string_view> texts;
  std::vector<minihost::Object*> nodes;
  minihost::SceneSpan::Lane* lane = nullptr;
};

// The runs, handed from the thread that finds them to the threads that read them.
class RunQueue {
 public:
  void Push(std::unique_ptr<ChildRun> run) {
    {
      std::lock_guard hold(mutex_);
      runs_.push_back(std::move(run));
    }
    changed_.notify_one();
  }
  // No more runs come: `failed` when the finder met text it cannot follow.
  void Close(bool failed) {
    {
      std::lock_guard hold(mutex_);
      closed_ = true;
      if (failed) failed_ = true;
    }
    changed_.notify_all();
  }
  void Fail() { Close(true); }
  // The next run to read, or null when there is none left or the load failed.
  ChildRun* Take() {
    std::unique_lock hold(mutex_);
    changed_.wait(hold, [&] { return failed_ || next_ < runs_.size() || closed_; });
    if (failed_ || next_ == runs_.size()) return nullptr;
    return runs_[next_++].get();
  }
  bool Failed() {
    std::lock_guard hold(mutex_);
    return failed_;
  }
  const std::vector<std::unique_ptr<ChildRun>>& Runs() const { return runs_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<ChildRun>> runs_;
  size_t next_ = 0;
  bool closed_ = false;
  bool failed_ = false;
};

// Reads runs until there are none; a fault ends the whole load.
void ReadRuns(RunQueue& queue, minihost::SceneData& scene, const char* readableEnd) {
  ondemand::parser parser;
  try {
    for (ChildRun* run = queue.Take(); run != nullptr; run = queue.Take()) {
      minihost::SceneData::LaneScope lane(run->lane);
      run->nodes.reserve(run->texts.size());
      for (std::string_view text : run->texts) {
        if (parser.capacity() < text.size() && parser.allocate(text.size(), kMaxJsonDepth)) {
          throw std::bad_alloc();
        }
        ondemand::document document;
        const size_t readable = static_cast<size_t>(readableEnd - text.data());
        if (parser.iterate(text.data(), text.size(), readable).get(document)) throw JsonSyntaxFault{};
        run->nodes.push_back(ReadDetachedChild(document, scene));
      }
      scene.Complete();
    }
  } catch (...) {
    queue.Fail();
  }
}

// Finds the children and queues them in runs; false when the text cannot be followed.
bool FindRuns(ChildFinder& finder, RunQueue& queue, minihost::SceneData& scene, size_t runBytes) {
  if (!finder.FindArray()) return false;
  auto run = std::make_unique<ChildRun>();
  size_t bytes = 0;
  while (true) {
    std::string_view child;
    const ChildFinder::Step step = finder.Next(child);
    if (step == ChildFinder::Step::kUnexpected) return false;
    if (step == ChildFinder::Step::kEnd || bytes >= runBytes) {
      if (!run->texts.empty()) {
        run->lane = scene.AddLane();
        queue.Push(std::move(run));
        if (queue.Failed()) return false;
      }
      if (step == ChildFinder::Step::kEnd) return true;
      run = std::make_unique<ChildRun>();
      bytes = 0;
    }
    run->texts.push_back(child);
    bytes += child.size();
  }
}

// The document with the children array emptied: everything of it but the children.
bool ReadOutline(std::string_view text, const ChildFinder& finder, minihost::SceneData& scene) {
  const std::string_view before = text.substr(0, finder.ArrayOpen() + 1);
  const std::string_view after = text.substr(finder.ArrayClose());
  const size_t length = before.size() + after.size();
  std::string outline(length + simdjson::SIMDJSON_PADDING, '\0');
  std::memcpy(outline.data(), before.data(), before.size());
  std::memcpy(outline.data() + before.size(), after.data(), after.size());
  ondemand::parser parser;
  if (parser.allocate(length, kMaxJsonDepth)) return false;
  ondemand::document document;
  if (parser.iterate(outline.data(), length, outline.size()).get(document)) return false;
  ReadSceneOutline(document, scene);
  return true;
}

}  // namespace

bool LoadOnThreads(const char* data, size_t length, size_t padded, minihost::SceneData& scene, unsigned threads) {
  if (padded < length + ChildFinder::kReadsPast) return false;
  const std::string_view text(data, length);
  const char* readableEnd = data + padded;
  try {
    RunQueue queue;
    scene.BeginShared();
    std::vector<std::jthread> helpers;
    try {
      while (helpers.size() + 1 < threads) {
        helpers.emplace_back([&] { ReadRuns(queue, scene, readableEnd); });
      }
    } catch (...) {
      // Fewer threads than asked: the ones there are share the runs.
    }
    ChildFinder finder(text);
    bool found = false;
    try {
      found = FindRuns(finder, queue, scene, std::max(kMinRunBytes, length / (size_t{threads} * kRunsPerThread)));
    } catch (...) {
    }
    queue.Close(!found);
    ReadRuns(queue, scene, readableEnd);
    for (std::jthread& helper : helpers) helper.join();
    scene.EndShared();
    if (queue.Failed()) return false;
    if (!ReadOutline(text, finder, scene)) return false;
    for (const std::unique_ptr<ChildRun>& run : queue.Runs()) {
      for (minihost::Object* node : run->nodes) scene.AttachChild(node);
    }
    scene.Complete();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace scenefile
