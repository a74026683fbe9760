// The host's scene tree. Every node and every property is an HHashObject: it has a first
// child, a next sibling (null after the last), an object-type code and a name (or null).
// HTreeObject adds the indexed property list; HAnimObject adds animation keys.
// The host owns every object; a plug-in uses a pointer only within the call that gave it.
#pragma once

#include "host/string.h"
#include "host/time.h"

class HHashObject {
 public:
  HHashObject(const HHashObject&) = delete;
  HHashObject& operator=(const HHashObject&) = delete;

  HHashObject* GetChild() const;
  HHashObject* GetSibling() const;
  int GetObjectType() const;
  // The object's own name, or null; valid until the object is renamed or freed.
  const char* GetName() const;
  // Renames the object; the host copies text (null clears the name).
  void SetName(const char* text);

 protected:
  HHashObject() = default;
  ~HHashObject() = default;
};

class HTreeObject : public HHashObject {
 public:
  // The i-th property from 0, null past the last one.
  HTreeObject* GetPropertyAt(int i) const;
  // "Holder.Name" down from the top node; the caller frees the returned String's buffer.
  String GetFullName() const;

 protected:
  HTreeObject() = default;
  ~HTreeObject() = default;
};

class HAnimObject : public HTreeObject {
 public:
  int CountKeys() const;
  // Removes every key whose time t has start <= t <= end.
  void DeleteKeys(TimeRange range);

 protected:
  HAnimObject() = default;
  ~HAnimObject() = default;
};
