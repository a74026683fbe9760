// What a backend that plays a dialog script says when an action fails, and the small checks
// behind it, in one place: the headless backend and the Win32 backend (which plays the
// same scripts on live controls) fail with the same words. Texts from the script or a
// control are JSON-quoted (json_quoting.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/api.h"
#include "ui/script/dialog_script.h"
#include "ui/script/headless_backend.h"
#include "ui/resource_set.h"

class CDialog;
class CListBox;

PLYUI_API std::string QuotedText(std::string_view text);
// The text without leading and trailing spaces, as `select TEXT` compares list lines.
PLYUI_API std::string_view TrimSpaces(std::string_view text);
// "an edit field", "a label", "a group box", "a list box" or "a button".
PLYUI_API const char* ControlKindName(ControlKind kind);
// Whether `click` may press a control of this kind (buttons, check boxes, radio buttons).
PLYUI_API bool IsClickableKind(ControlKind kind);
// The dialog's list box, or null.
PLYUI_API CListBox* FindListBox(const CDialog& dialog);

PLYUI_API std::string NoSuchControlText(int dialogId, int id);
PLYUI_API std::string NoSuchLineText(int index, int lineCount);
PLYUI_API std::string NoLineIsText(std::string_view text);
PLYUI_API std::string ShowsInsteadText(int id, std::string_view shown, std::string_view expected);
PLYUI_API std::string LineIsInsteadText(int index, std::string_view line, std::string_view expected);
PLYUI_API std::string EndedWithMessageBoxText(std::string_view text);
PLYUI_API std::string MessageBoxOpenText(std::string_view text);
PLYUI_API std::string ActionLeftText(const ScriptAction& left);

// The failure of a script that ends with a colour answer no chooser took, named at the
// answer's line and label.
PLYUI_API ScriptFailure UnusedColorAnswerFailure(int line, const std::string& label);
// A failure named at `action` (else at the last action, else at line 1), in dialog
// `dialogId` (0 when none is open).
PLYUI_API ScriptFailure MakeScriptFailure(ScriptFailureKind kind, const ScriptAction* action,
                                          const std::vector<ScriptAction>& actions,
                                          std::string message, int dialogId);
