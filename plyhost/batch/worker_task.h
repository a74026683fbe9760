// What a -j worker is told by the parent that started it, as bytes on the worker's channel
// (worker_start.h): the scene it runs, the words of the call after the program's name as
// the user gave them (the worker parses the same call) and the files the parent read once
// (call_input_bytes.h). Netstrings (`LENGTH:BYTES,`) behind a mark, so any bytes pass and bytes
// that are no task are told apart. The worker's outcomes go back as item_outcome.h says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plyhost/batch/call_input_bytes.h"

namespace plyhost {

struct WorkerTask {
  size_t scene = 0;  // index into the call's scenes
  std::vector<std::string> words;
  CallInputBytes inputs;
  friend bool operator==(const WorkerTask&, const WorkerTask&) = default;
};

// A worker's part of the call: its task and the channel's end it reports on.
struct WorkerCall {
  WorkerTask task;
  intptr_t reports = -1;
};

std::string EncodeWorkerTask(const WorkerTask& task);
// None unless bytes are exactly one task.
std::optional<WorkerTask> DecodeWorkerTask(std::string_view bytes);

}  // namespace plyhost
