// A watch between the module and the real backend hands every answer on: a launch asks for
// the main window's native handle through it (the Win32 backend's owner for ShellExecute).
#include <gtest/gtest.h>

#include "ui/wnd.h"
#include "plyhost/dialogs/pass_kind_watch.h"

namespace {

class AnsweringBackend final : public UiBackend {
 public:
  void RunModalLoop(CDialog&) override {}
  int RunColorDialog(CColorDialog&) override { return 7; }
  int ShowMessageBox(std::string_view) override { return 5; }
  CSize MeasureText(const CFont*, std::string_view text) override {
    return CSize{static_cast<int>(text.size()), 3};
  }
  int SystemMetric(int index) override { return index + 100; }
  void* WindowHandle(const CWnd*) override { return &handle; }
  int handle = 0;
};

TEST(PassKindWatch, HandsEveryAnswerOn) {
  AnsweringBackend inner;
  plyhost::PassKindWatch watch(inner);
  CWnd window("Host");
  EXPECT_EQ(watch.WindowHandle(&window), &inner.handle);
  EXPECT_EQ(watch.ShowMessageBox("x"), 5);
  EXPECT_EQ(watch.SystemMetric(1), 101);
  EXPECT_EQ(watch.MeasureText(nullptr, "abcd").cx, 4);
}

}  // namespace
