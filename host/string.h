// The host's text type. A String holds one buffer from AllocString, or null, and frees
// it with FreeString when destroyed or replaced. Allocation may fail: the String is then
// null and every operation treats it as the empty text. Find is a case-sensitive byte search.
#pragma once

#include <cstddef>

// Host allocator for text handed across the plug-in boundary. Returns null on failure.
char* AllocString(size_t size);
void FreeString(char* buffer);

class String {
 public:
  String() = default;
  // Copies text (null gives a null String) into a buffer of strlen + 1.
  String(const char* text);  // NOLINT(google-explicit-constructor): the host's own conversion
  String(const String& other);
  String& operator=(const String& other);
  String& operator=(const char* text);
  ~String();

  const char* Get() const { return buffer_; }
  bool IsNull() const { return buffer_ == nullptr; }
  size_t Length() const;

  // First position of text in this String, or -1 when it does not occur.
  int Find(const String& text) const;
  // The same search starting at byte position start.
  int Find(int start, const String& text) const;
  // A new String of the first n bytes (all of them when n is negative or too large).
  String Left(int n) const;

  // Hands the buffer over to the caller, who frees it with FreeString; leaves this null.
  char* Release();
  // Takes over a buffer from AllocString (or null), freeing the one held before.
  void Adopt(char* buffer);

 private:
  char* buffer_ = nullptr;
};
