// The storage and structure of one scene: every record in creation order, their texts, key
// lists and the holders' well-known slots. It makes nodes and properties, links them into
// their lists and keeps each holder's slots current as properties and containers are added.
// The choreography and its hidden properties (file information, embedded flag, file name,
// total time) exist from construction on. Not thread-safe, except while the scene is
// shared among builders (BeginShared to EndShared): each thread then builds the
// choreography's children of its own lane (NewDetachedChild) and completes them, and one
// thread links them in afterwards.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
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
  // On a holder that made its well-known properties with itself (MakeWellKnown, and an
  // attributes property once its members are made), the first of a well-known name and
  // type is that record.
  Object* NewProperty(Object* holder, int32_t type, const char* name);
  // The same with the name's entry in the holder's well-known table already looked up.
  Object* NewProperty(Object* holder, int32_t type, const char* name, const WellKnownProperty* known, int slot);
  // A node made as a child of the choreography but not yet among its children (and, for a
  // model, not yet among its models): AttachChild links it in as the last one.
  Object* NewDetachedChild(int32_t type, const char* name);
  void AttachChild(Object* node);
  // Appends every well-known property not yet in its holder's list, in table order, for
  // the holders of the current lane (all of them when the scene was built by one thread).
  // An attributes property whose members were never asked for is only marked: its members
  // are made, and listed, by MembersOf when first asked for.
  void Complete();

  // An attributes property's first member, its 17 made (in table order, one record after
  // the other) when they are not yet: listed as loader-made properties when Complete has
  // passed the property, else each joins the list when named or at Complete. Every reader
  // of an attributes property's slots or list asks this first (host_getters.cpp,
  // host_tree.cpp, FindProperty), except readers that take an unmade member as one that
  // holds its default (the kept form's writer, Summarize). Not on several threads at once.
  Object* MembersOf(Object* attributes);
  // Makes the members of every attributes property still waiting for them, for readers
  // that walk every list whole (the complete form, the change report's copy).
  void MakeDeferredMembers();
  static bool MembersDeferred(const Object& record) {
    return (record.flags & object_flags::kMembersDeferred) != 0;
  }
  // Whether MembersOf ran out of memory (it threw std::bad_alloc from inside a host call,
  // which a plug-in may have taken for any failure): the caller of the plug-in reports it.
  bool MembersRanOutOfMemory() const { return membersOutOfMemory_; }

  // Lanes for builders on several threads: see SceneSpan. A LaneScope on a builder's
  // thread names the lane its records go to.
  SceneSpan::Lane* AddLane() { return span_.AddLane(); }
  void BeginShared() { span_.BeginShared(); }
  void EndShared() { span_.EndShared(); }
  using LaneScope = SceneSpan::LaneScope;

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
  PropertyIndex* NewIndex(size_t count) { return span_.MakeIndex(count); }

 private:
  Object* MakeNodeRecord(int32_t type, int slotCount);
  // A node record with its well-known properties, in no list yet.
  Object* MakeNode(int32_t type, const char* name);
  void LinkChild(Object* parent, Object* node);
  Object* MakePropertyRecord(int32_t type, int slotCount);
  // A property record of no slots at `at` (a stretch TakeRecords handed out).
  static Object* PlacePropertyRecord(int32_t type, std::byte* at);
  Object* MakeHidden(Object* holder, Object* record, int32_t type, const char* name);
  // A property record in no list yet (parent null).
  Object* MakeProperty(int32_t type, const char* name, uint32_t bits);
  // The holder's well-known properties, made right behind its record and held by its
  // slots but in no list, so a walk that reads them with the holder finds them together.
  // Each joins the list when the document names it, else at Complete.
  void MakeWellKnown(Object* holder);
  ListBlock& ListOf(Object* record);
  void AppendChild(Object* parent, Object* child);
  void InsertChildAfter(Object* parent, Object* before, Object* child);
  void AppendProperty(Object* holder, Object* property);
  // The scene's copy of a well-known table's names, made for every table on construction
  // (so builders on several threads only read them).
  std::span<const char* const> NamesOf(std::span<const WellKnownProperty> table);

  SceneSpan span_{this};
  std::deque<std::vector<KeyRecord>> keyLists_;
  std::mutex keyListsMutex_;  // builders on several threads add key lists
  std::vector<std::pair<const WellKnownProperty*, std::vector<const char*>>> tableNames_;
  Object* chor_ = nullptr;
  bool membersOutOfMemory_ = false;
};

}  // namespace minihost
