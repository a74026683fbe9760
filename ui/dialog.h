// Modal dialogs from resource templates. DoModal looks the template up through the
// current module state, makes the controls, runs OnInitDialog and hands the dialog to
// the UI backend's modal loop until EndDialog; the controls are destroyed when DoModal
// returns, the dialog object (and its members) stays. Click handlers are registered per
// control id; OK and Cancel fall back to OnOK and OnCancel. Dialogs nest.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/api.h"
#include "ui/resource_set.h"
#include "ui/wnd.h"

class CDataExchange;

class PLYUI_API CDialog : public CWnd {
 public:
  // parent: the owner window (may be null).
  CDialog(int templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // IDOK, IDCANCEL or another EndDialog value; -1 when the template is missing, no UI
  // backend is set or the backend aborted the dialog.
  virtual int DoModal();
  // The base exchanges the members into the controls (UpdateData(false)) and returns
  // true: the layer then puts the focus on the first enabled tab-stop control.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  // Runs DoDataExchange; false when a value failed (its message shown, focus on it).
  bool UpdateData(bool saveAndValidate = true);
  // The base takes the values (UpdateData(true)) and ends with IDOK when they are valid.
  virtual void OnOK();
  // The base ends with IDCANCEL.
  virtual void OnCancel();
  void EndDialog(int result);

  // Runs handler when control id is clicked (after the layer has toggled an automatic
  // check box or checked an automatic radio button). Replaces an earlier handler for id;
  // a handler for IDOK or IDCANCEL takes the place of OnOK or OnCancel.
  void OnClicked(int id, std::function<void()> handler);

  int TemplateId() const { return templateId_; }
  // The template while the dialog is open, else null.
  const DialogTemplate* Template() const { return template_; }
  bool IsOpen() const { return template_ != nullptr; }
  bool HasEnded() const { return ended_; }
  int Result() const { return result_; }

  // --- for UI backends: input as the user gives it. Each returns an empty text when
  // the input was taken, else why it was refused (and nothing happened).
  // A click on a button, check box or radio button that is present and enabled.
  std::string InputClick(int id);
  // Replaces an enabled edit field's text; a digits-only field keeps digits only.
  std::string InputType(int id, std::string_view text);
  // The Enter key: the default push button (IDOK when there is none).
  std::string InputEnter();
  // The Escape key and the system menu's Close both cancel.
  void InputEscape();
  void InputClose();
  // Ends the dialog with -1 for good: later EndDialog calls do not change the result.
  void AbortModal();

 private:
  void CreateControls(const DialogTemplate& dialogTemplate);
  void DispatchCommand(int id);
  void AutoCheck(CWnd& control);
  void FocusFirstControl();

  int templateId_;
  const DialogTemplate* template_ = nullptr;
  std::unique_ptr<CFont> font_;
  std::map<int, std::function<void()>> handlers_;
  bool ended_ = false;
  bool aborted_ = false;
  int result_ = 0;
};
