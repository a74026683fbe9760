// The ids of the module's resources: the menu text, the three dialog templates and the
// controls the command side reads or sets. They match resources/plyforge.json and every
// language module that translates it.
#pragma once

namespace plyforge {

inline constexpr int MENU_TEXT_STRING_ID = 1;

inline constexpr int PASS_KIND_DIALOG_ID = 2002;
inline constexpr int USER_SHADING_DIALOG_ID = 2003;
inline constexpr int ABOUT_DIALOG_ID = 2023;

// Dialog 2002: one radio button per pass kind, 2000 + kind, and the About button.
inline constexpr int FIRST_PASS_KIND_RADIO_ID = 2000;
inline constexpr int LAST_PASS_KIND_RADIO_ID = 2004;
inline constexpr int ABOUT_BUTTON_ID = 2006;

// Dialog 2023.
inline constexpr int ABOUT_NAME_LABEL_ID = 3013;
inline constexpr int ABOUT_VERSION_LABEL_ID = 3014;
inline constexpr int ABOUT_SEND_EMAIL_BUTTON_ID = 3018;
inline constexpr int ABOUT_CHECK_UPDATE_BUTTON_ID = 3019;

}  // namespace plyforge
