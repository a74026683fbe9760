// The storage and structure of one scene: every record in creation order, their texts, key
// lists and the holders' well-known slots. It makes nodes and properties, links them into
// their lists and keeps each holder's slots current as properties and containers are added.
// The choreography and its hidden properties (file information, embedded flag, file name,
// total time) exist from construction on. Not thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "minihost/arena.h"
#include "minihost/scene_object.h"

namespace minihost {

struct WellKnownProperty;

class SceneData {
 public:
  SceneData();
  SceneData(const SceneData&) = delete;
  SceneData& operator=(const SceneData&) = delete;

  Object* chor() const { return chor_; }
  Object* fileInfo() const { return chor_->Known()[0]; }
  Object* totalTime() const { return chor_->Known()[1]; }
  Object* embedded() const { return fileInfo()->Known()[0]; }
  Object* fileName() const { return fileInfo()->Known()[1]; }

  // `name` arguments are null or text that lives as long as the scene (CopyText).
  // Appends a node (or, for codes 6, 7 and 8, a container) as the last child of parent;
  // a model appended to the choreography is linked as its last model.
  Object* NewNode(Object* parent, int32_t type, const char* name);
  // Places a container where a document's array puts it: a model's decal container first,
  // its group container after that; a decal's clip container first.
  Object* NewContainer(Object* parent, int32_t type);
  // Appends a property to holder's list, with its well-known default (same name and type
  // in that holder) or its type's default, and fills the holder's slot when still empty.
  Object* NewProperty(Object* holder, int32_t type, const char* name);
  // The same with the name's entry in the holder's well-known table already looked up.
  Object* NewProperty(Object* holder, int32_t type, const char* name, const WellKnownProperty* known, int slot);
  // Appends every missing well-known property, in table order, to every holder.
  void Complete();

  // A copy in the text arena; null stays null. Valid as long as the scene.
  const char* CopyText(const char* text);
  const char* CopyText(std::string_view text);

  // Calls visit(Object*) for every record in creation order (document order when loaded).
  template <class Visit>
  void ForEachRecord(Visit&& visit) const {
    span_.ForEach(visit);
  }

  // The scene's key lists, reached through KeyListRef; an index stays valid with the scene.
  std::vector<KeyRecord>& KeyList(uint32_t index) { return keyLists_[index]; }
  uint32_t NewKeyList(std::vector<KeyRecord> keys);
  // A list block, or an index of `count` links, in the scene's span.
  ListBlock* NewListBlock() { return span_.MakeAside<ListBlock>(1); }
  SpanLink<Object>* NewIndex(size_t count) { return span_.MakeAside<SpanLink<Object>>(count); }

 private:
  Object* MakeNodeRecord(int32_t type, int slotCount);
  Object* MakePropertyRecord(int32_t type, int slotCount);
  Object* MakeHidden(Object* holder, Object* record, int32_t type, const char* name);
  ListBlock& ListOf(Object* record);
  void AppendChild(Object* parent, Object* child);
  void InsertChildAfter(Object* parent, Object* before, Object* child);
  void AppendProperty(Object* holder, Object* property);
  // The scene's copy of a well-known table's names, made once per table.
  std::span<const char* const> NamesOf(std::span<const WellKnownProperty> table);

  SceneSpan span_{this};
  std::deque<std::vector<KeyRecord>> keyLists_;
  std::vector<std::pair<const WellKnownProperty*, std::vector<const char*>>> tableNames_;
  Object* chor_ = nullptr;
};

}  // namespace minihost
