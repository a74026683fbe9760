// Data exchange between a dialog's members and its controls. With m_bSaveAndValidate
// the values are read from the controls and validated; a failure shows the platform's
// message, puts the focus on the field and stops the exchange: every later DDX/DDV call
// of the same exchange does nothing and UpdateData returns false.
#pragma once

#include <string_view>

#include "ui/api.h"

class CDialog;
class CWnd;

class PLYUI_API CDataExchange {
 public:
  CDataExchange(CDialog* dialog, bool saveAndValidate);

  // The control with that id, remembered as the one a failure puts the focus on. Null
  // (and the exchange failed) when the dialog has no such control: the UI backend is
  // told of the faulty template (ShowTemplateFault), which is no refusal of the user's.
  CWnd* PrepareCtrl(int id);
  // Shows message, focuses the last prepared control and stops the exchange.
  void Fail(std::string_view message);
  bool Failed() const { return failed_; }

  bool m_bSaveAndValidate;
  CDialog* m_pDlgWnd;

 private:
  CWnd* lastControl_ = nullptr;
  bool failed_ = false;
};

// Float <-> edit text. Loading writes the value with 6 significant digits (%g); saving
// reads a number ("Please enter a number." for text that is not one, empty included).
PLYUI_API void DDX_Text(CDataExchange* pDX, int id, float& value);
// Check state <-> int (0 or 1).
PLYUI_API void DDX_Check(CDataExchange* pDX, int id, int& value);
// When saving: "Please enter a number between MIN and MAX." (both %g) unless
// min <= value <= max. Refers to the field of the preceding DDX_Text.
PLYUI_API void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue);
