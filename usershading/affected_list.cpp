// Filling the affected-object list of dialog 2003: one line per listed record, its index
// kept in the record's row, and the horizontal extent set to the widest line.
#include <algorithm>
#include <string>

#include "ui/controls.h"
#include "ui/dc.h"
#include "ui/system_metrics.h"
#include "usershading/affected_lines.h"
#include "usershading/inventory_records.h"
#include "usershading/user_shading_dialog.h"

namespace plyforge {
namespace {

// Adds lines to the list and keeps the widest width: the text as the list box draws it
// plus three border widths.
class LineAdder {
 public:
  LineAdder(CWnd& dialog, CListBox& list)
      : dc_(&dialog), list_(list), borders_(3 * GetSystemMetrics(SM_CXBORDER)) {
    previousFont_ = dc_.SelectObject(list.GetFont());
  }
  ~LineAdder() { dc_.SelectObject(previousFont_); }
  LineAdder(const LineAdder&) = delete;
  LineAdder& operator=(const LineAdder&) = delete;

  // The line's index, negative when it could not be added.
  int32_t Add(const std::string& line) {
    const int32_t index = list_.AddString(line);
    widest_ = std::max(widest_, dc_.GetTextExtent(line).cx + borders_);
    return index;
  }
  int Widest() const { return widest_; }

 private:
  CClientDC dc_;
  CListBox& list_;
  CFont* previousFont_ = nullptr;
  int borders_;
  int widest_ = 0;
};

const char* NameOf(const HHashObject* object) {
  return object != nullptr ? object->GetName() : nullptr;
}

void AddMaterialLines(LineAdder& lines, std::vector<MaterialEntry>& materials,
                      std::string_view attributesFormat, std::string_view clipFormat) {
  for (MaterialEntry& entry : materials) {
    entry.row = lines.Add(FormatLine(entry.isClip ? clipFormat : attributesFormat,
                                     NameOf(entry.owner)));
  }
}

void AddModelLines(LineAdder& lines, ModelEntry& model, AffectedScope scope) {
  model.row = lines.Add(ModelLine(NameOf(model.model)));
  if (scope == kAffectGroups || scope == kAffectDecals) {
    for (GroupEntry& group : model.groups) {
      group.row = lines.Add(FormatLine(kGroupLine, NameOf(group.group)));
    }
  }
  if (scope == kAffectDecals) {
    for (DecalClipEntry& clip : model.decalClips) {
      clip.row = lines.Add(FormatLine(kDecalLine, NameOf(clip.clip)));
    }
  }
  if (scope == kAffectMaterials) {
    AddMaterialLines(lines, model.materials, kModelMaterialLine, kModelMaterialClipLine);
    for (GroupEntry& group : model.groups) {
      group.row = lines.Add(FormatLine(kMaterialScopeGroupLine, NameOf(group.group)));
      AddMaterialLines(lines, group.materials, kGroupMaterialLine, kGroupMaterialClipLine);
    }
    for (DecalClipEntry& clip : model.decalClips) {
      clip.row = lines.Add(FormatLine(kMaterialScopeDecalLine, NameOf(clip.clip)));
    }
  }
}

}  // namespace

void UserShadingDialog::FillAffectedList(AffectedScope newScope) {
  CListBox* list = AffectedList();
  if (list != nullptr) list->ResetContent();
  ResetListRows();
  if (newScope == kAffectAll || list == nullptr) {
    if (list != nullptr) list->SetHorizontalExtent(0);
    scope = newScope;
    return;
  }
  LineAdder lines(*this, *list);
  for (ModelEntry& model : inventory->models) AddModelLines(lines, model, newScope);
  list->SetHorizontalExtent(lines.Widest());
  scope = newScope;
}

void UserShadingDialog::ResetListRows() {
  ForEachRecord(*inventory, [](auto&, int32_t& row) { row = -1; });
}

}  // namespace plyforge
