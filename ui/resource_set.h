// Resource sets: dialog templates and a string table read from one JSON format.
// ResourceSet::Parse validates the whole text and throws ResourceError naming the JSON
// path of the first fault ("dialogs[0].controls[3].style[1]: unknown style \"tab\"");
// a set that parsed is complete and immutable. Ids: dialogs 1..65535, controls and
// strings 0..65535, unique within their list; a control without id has id -1.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/api.h"

enum class ControlKind {
  kPushButton,
  kDefPushButton,
  kCheckBox,
  kAutoCheckBox,
  kRadioButton,
  kAutoRadioButton,
  kEdit,
  kLabel,
  kGroupBox,
  kListBox,
};

// Control style flags, combined in a bit set.
enum ControlStyle : uint32_t {
  kStyleGroup = 1u << 0,             // starts a group (radio buttons, tab order)
  kStyleTabStop = 1u << 1,
  kStyleDisabled = 1u << 2,
  kStyleDigitsOnly = 1u << 3,        // edit: typing keeps digits only
  kStyleBorder = 1u << 4,
  kStyleRightAligned = 1u << 5,
  kStyleAutoHScroll = 1u << 6,
  kStyleVScroll = 1u << 7,
  kStyleHScroll = 1u << 8,
  kStyleNotify = 1u << 9,
  kStyleNoSort = 1u << 10,           // list box keeps the order of adding
  kStyleNoIntegralHeight = 1u << 11,
  kStyleExtendedSelect = 1u << 12,   // list box: several lines can be selected
};

// Dialog style flags.
enum DialogStyle : uint32_t {
  kDialogModalFrame = 1u << 0,
  kDialogCaption = 1u << 1,
  kDialogSystemMenu = 1u << 2,
};

struct ControlTemplate {
  int id = -1;  // -1: no id
  ControlKind kind = ControlKind::kLabel;
  std::string caption;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  uint32_t style = 0;                       // ControlStyle bits
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  int width = 0, height = 0;  // dialog units
  std::string fontName;
  int fontPointSize = 0;
  uint32_t style = 0;                     // DialogStyle bits
  std::vector<ControlTemplate> controls;  // template order
};

struct StringResource {
  int id = 0;
  std::string text;
};

class PLYUI_API ResourceError : public std::runtime_error {
 public:
  // path: the JSON place of the fault ("$" is the root); what() is "PATH: message".
  ResourceError(std::string path, const std::string& message);
  const std::string& path() const { return path_; }
  const std::string& message() const { return message_; }

 private:
  std::string path_;
  std::string message_;
};

class PLYUI_API ResourceSet {
 public:
  ResourceSet() = default;
  // Throws ResourceError on malformed JSON or a document that breaks the format.
  static ResourceSet Parse(std::string_view text);

  const DialogTemplate* FindDialog(int id) const;  // null when absent
  const std::string* FindString(int id) const;     // null when absent
  const std::vector<DialogTemplate>& Dialogs() const { return dialogs_; }
  const std::vector<StringResource>& Strings() const { return strings_; }

 private:
  std::vector<DialogTemplate> dialogs_;
  std::vector<StringResource> strings_;
};
