// A UI backend that hands everything on to another one and notes the pass kind the user
// chose: the radio button checked in dialog 2002 when it ended with OK. plyhost needs it
// when the dialogs were played from a script or by a person (summary line, output name).
#pragma once

#include "plyhost/module/pass_kinds.h"
#include "plyhost/dialogs/forwarding_backend.h"

namespace plyhost {

class PassKindWatch final : public ForwardingBackend {
 public:
  explicit PassKindWatch(UiBackend& inner) : ForwardingBackend(inner) {}

  // The kind of the last dialog 2002 that ended with OK; null when none did.
  const PassKindInfo* ChosenKind() const { return chosen_; }

  void RunModalLoop(CDialog& dialog) override;

 private:
  const PassKindInfo* chosen_ = nullptr;
};

}  // namespace plyhost
