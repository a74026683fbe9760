// The ids of the module's resources: the menu text, the dialog templates and the controls
// the command side reads or sets (dialog 2003's are in usershading/user_shading_ids.h). They match resources/plyforge.json and every
// language module that translates it.
#pragma once

namespace plyforge {

inline constexpr int kMenuTextStringId = 1;

inline constexpr int kPassKindDialogId = 2002;
inline constexpr int kAboutDialogId = 2023;

// Dialog 2002: one radio button per pass kind, 2000 + kind, and the About button.
inline constexpr int kFirstPassKindRadioId = 2000;
inline constexpr int kLastPassKindRadioId = 2004;
inline constexpr int kAboutButtonId = 2006;

// Dialog 2023.
inline constexpr int kAboutNameLabelId = 3013;
inline constexpr int kAboutVersionLabelId = 3014;
inline constexpr int kAboutSendEmailButtonId = 3018;
inline constexpr int kAboutCheckUpdateButtonId = 3019;

}  // namespace plyforge
