// The host's project and redraw services: each request is counted for plyhost's summary.
#include "host/app.h"
#include "minihost/host_state.h"

namespace {

class Project final : public HProject {};

}  // namespace

HProject* GetHProject() {
  static Project project;
  return &project;
}

void HProject::UpdateAllViews(int /*hint*/) { ++minihost::Counters().views; }

void RefreshAllTrees() { ++minihost::Counters().trees; }

CWnd* GetMainApplicationWnd() { return minihost::MainApplicationWnd(); }
