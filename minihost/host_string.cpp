// The host's String and its malloc-backed allocator; AllocString obeys the fault switch.
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host/string.h"
#include "minihost/host_state.h"

// The fault check comes first, so every call counts towards the countdown, including those made by
// String's own copies. A size of 0 asks for 1 byte, because malloc(0) may return null and would
// look like a failure.
char* AllocString(size_t size) {
  if (minihost::AllocStringShouldFail()) return nullptr;
  return static_cast<char*>(std::malloc(size > 0 ? size : 1));
}

void FreeString(char* buffer) { std::free(buffer); }

namespace {

// Copies exactly length bytes and adds the terminator, so text may run on past length, as it does
// for Left. A failed allocation is passed on as null.
char* CopyToHost(const char* text, size_t length) {
  char* buffer = AllocString(length + 1);
  if (buffer) {
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
  }
  return buffer;
}

std::string_view TextOf(const String& s) {
  return s.IsNull() ? std::string_view() : std::string_view(s.Get());
}

}  // namespace

String::String(const char* text) : buffer_(text ? CopyToHost(text, std::strlen(text)) : nullptr) {}

String::String(const String& other) : String(other.buffer_) {}

String& String::operator=(const String& other) { return *this = other.buffer_; }

String& String::operator=(const char* text) {
  // Copy first: text may lie inside the buffer being replaced.
  char* copy = text ? CopyToHost(text, std::strlen(text)) : nullptr;
  // Freed even when the copy failed, which leaves the string null rather than holding its old
  // text.
  FreeString(buffer_);
  buffer_ = copy;
  return *this;
}

String::~String() { FreeString(buffer_); }

size_t String::Length() const { return buffer_ ? std::strlen(buffer_) : 0; }

int String::Find(const String& text) const { return Find(0, text); }

// The result counts from the beginning of the string, not from start: in "abcabc", Find(1, "a")
// gives 3. Null strings search as empty ones.
int String::Find(int start, const String& text) const {
  std::string_view haystack = TextOf(*this);
  if (start < 0) start = 0;
  size_t at = haystack.find(TextOf(text), static_cast<size_t>(start));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A negative or too large n takes the whole text; a null string gives a null result.
String String::Left(int n) const {
  std::string_view text = TextOf(*this);
  size_t count = n < 0 || static_cast<size_t>(n) > text.size() ? text.size() : static_cast<size_t>(n);
  String result;
  if (buffer_) result.Adopt(CopyToHost(buffer_, count));
  return result;
}

char* String::Release() {
  char* buffer = buffer_;
  buffer_ = nullptr;
  return buffer;
}

// Takes ownership, so buffer must be one FreeString can free. Adopting the buffer already held
// must not free it.
void String::Adopt(char* buffer) {
  if (buffer != buffer_) FreeString(buffer_);
  buffer_ = buffer;
}
