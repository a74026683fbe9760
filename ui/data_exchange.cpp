/*
 * Moves values between a dialog's controls and variables: into the variables when
 * m_bSaveAndValidate is true, into the controls when it is false. PrepareCtrl remembers the
 * control it looked up, and Fail shows a message and returns the focus there, so a range check
 * must directly follow the exchange of its own control. After a failure the remaining calls of the
 * pass do nothing, which leaves the user one message at a time.
 */
#include "ui/data_exchange.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/ui_backend.h"
#include "ui/win_types.h"

namespace {

constexpr int kFloatDigits = 6;  // what %g prints

// Keeps six significant digits, so 1234567 is shown as 1.23457e+06 and reads back as 1234570.
std::string FormatFloat(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                              kFloatDigits);
  return std::string(buffer, result.ptr);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal number, blanks around it allowed. A number beyond the float range reads as
// an infinity of its sign (so that range validation refuses it), one too small as zero.
std::optional<float> ParseFloat(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  // Asking for a digit or a point first keeps out "inf" and "nan", which from_chars would read as
  // numbers.
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) ||
                          digits.front() == '.')) {
    return std::nullopt;
  }
  float value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                std::chars_format::general);
  // The whole text must be used up, so "12abc" is refused and not read as 12.
  if (result.ptr != text.data() + text.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves value untouched when out of range, so the text tells which way it went:
    // 1e-60 has a negative exponent and gives zero, 1e60 gives infinity.
    size_t exponent = digits.find_first_of("eE");
    bool tiny = exponent != std::string_view::npos
                    ? digits.substr(exponent + 1).starts_with('-')
                    : digits.front() == '0' || digits.front() == '.';
    float magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    return negative ? -magnitude : magnitude;
  }
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

CDataExchange::CDataExchange(CDialog* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

CWnd* CDataExchange::PrepareCtrl(int id) {
  // Stored even when null, so that a later Fail cannot focus the control of an earlier call.
  lastControl_ = m_pDlgWnd->GetDlgItem(id);
  if (lastControl_ == nullptr) {
    failed_ = true;
    const std::string message = "Dialog " + std::to_string(m_pDlgWnd->TemplateId()) +
                                " has no control " + std::to_string(id) + ".";
    if (UiBackend* backend = GetUiBackend()) backend->ShowTemplateFault(*m_pDlgWnd, message);
  }
  return lastControl_;
}

void CDataExchange::Fail(std::string_view message) {
  failed_ = true;
  AfxMessageBox(message);
  // Set after the message box has closed, as the box takes the focus while it is open.
  if (lastControl_ != nullptr) lastControl_->SetFocus();
}

void DDX_Text(CDataExchange* pDX, int id, float& value) {
  if (pDX->Failed()) return;
  CWnd* control = pDX->PrepareCtrl(id);
  if (control == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    control->SetWindowText(FormatFloat(value));
    return;
  }
  std::optional<float> number = ParseFloat(control->GetWindowText());
  if (!number) {
    pDX->Fail("Please enter a number.");
    return;
  }
  // Reached only with a parsed number; on bad input the caller's variable keeps its old value.
  value = *number;
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  if (pDX->Failed()) return;
  CWnd* control = pDX->PrepareCtrl(id);
  if (control == nullptr) return;
  auto* button = dynamic_cast<CButton*>(control);
  if (pDX->m_bSaveAndValidate) {
    // A control that is not a button reads as 0 here and is left alone when filling the dialog.
    value = button != nullptr ? button->GetCheck() : 0;
  } else if (button != nullptr) {
    button->SetCheck(value);
  }
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minValue, float maxValue) {
  // Nothing is checked while filling, so an out-of-range starting value is shown without
  // complaint.
  if (pDX->Failed() || !pDX->m_bSaveAndValidate) return;
  // By now DDX_Text has stored the value, so a refused number stays in the caller's variable.
  if (value >= minValue && value <= maxValue) return;
  pDX->Fail("Please enter a number between " + FormatFloat(minValue) + " and " +
            FormatFloat(maxValue) + ".");
}
