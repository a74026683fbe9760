/*
 * Flattens a scene into a list of nodes, each with its own list of property rows, by walking the
 * scene's JSON text. OutlineOf writes the text; OutlineOfText parses it and walks the nodes,
 * calling AddProperties on each one for its nested properties. The parser owns the parsed
 * document, so its handles stay inside the call and the outline takes copies of the strings.
 */
#include "plyhost/window/scene_outline.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <simdjson.h>

#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

namespace dom = simdjson::dom;

// The lists of a node that hold nodes, in the order the document writes them, and the
// type a list's element has when it names none.
struct NodeList {
  const char* field;
  const char* impliedType;
};
constexpr NodeList kNodeLists[] = {
    {"children", ""}, {"decals", "decal"}, {"groups", "group"}, {"clips", "decalClip"}};

// A field that is missing or is not a string gives an empty text. The view points into the
// parser's memory, hence the copy.
std::string TextField(dom::object object, const char* field) {
  std::string_view text;
  if (object[field].get_string().get(text) != simdjson::SUCCESS) return {};
  return std::string(text);
}

// Adds the rows depth first: a sub-property of properties[0] comes out as
// properties[0].properties[0] with depth 1, ahead of properties[1] with depth 0.
void AddProperties(dom::object holder, const std::string& holderPath, OutlineNode& node) {
  struct Frame {
    dom::array list;
    std::string path;
    size_t next;
    int depth;
  };
  std::vector<Frame> stack;
  dom::array first;
  if (holder["properties"].get_array().get(first) != simdjson::SUCCESS) return;
  stack.push_back({first, holderPath + ".properties", 0, 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.list.size()) {
      stack.pop_back();
      continue;
    }
    // Advanced before anything is pushed, so the frame goes on with the next sibling once the
    // sub-list is done. Skipped elements count too, which keeps the index equal to the place in
    // the document.
    const size_t index = frame.next++;
    dom::object property;
    if (frame.list.at(index).get_object().get(property) != simdjson::SUCCESS) continue;
    OutlineProperty row;
    row.path = frame.path + "[" + std::to_string(index) + "]";
    row.name = TextField(property, "name");
    row.type = TextField(property, "type");
    row.depth = frame.depth;
    dom::element value;
    if (property["value"].get(value) == simdjson::SUCCESS) {
      row.value = simdjson::to_string(value);
      row.color = ColorOfJson(row.value);
      // ColorOfJson judges the form alone, so four small whole numbers of another type would
      // otherwise get a swatch.
      if (row.type != "color") row.color.reset();
    }
    dom::array keys;
    if (property["keys"].get_array().get(keys) == simdjson::SUCCESS) row.keyCount = keys.size();
    // Path and depth are copied out first, because the row is moved away and the push below may
    // reallocate the stack under the frame reference.
    const std::string path = row.path;
    const int depth = frame.depth + 1;
    node.properties.push_back(std::move(row));
    dom::array below;
    if (property["properties"].get_array().get(below) == simdjson::SUCCESS && below.size() > 0) {
      stack.push_back({below, path + ".properties", 0, depth});  // frame is not used after this
    }
  }
}

}  // namespace

// Takes exactly four whole numbers from 0 to 255: "[255, 0, 16, 255]" passes, while "[1, 2, 3]"
// fails at the third number, which must be followed by a comma.
std::optional<Rgba> ColorOfJson(std::string_view json) {
  Rgba color{};
  size_t at = 0;
  auto skipSpace = [&] {
    while (at < json.size() && (json[at] == ' ' || json[at] == '\n')) ++at;
  };
  skipSpace();
  if (at == json.size() || json[at] != '[') return std::nullopt;
  ++at;
  for (size_t channel = 0; channel < color.size(); ++channel) {
    skipSpace();
    unsigned value = 0;
    size_t digits = 0;
    // Four digits at most keep the value below 10000, so it cannot overflow; a fifth digit then
    // fails the separator check.
    while (at < json.size() && json[at] >= '0' && json[at] <= '9' && digits < 4) {
      value = value * 10 + static_cast<unsigned>(json[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || value > 255) return std::nullopt;
    color[channel] = static_cast<uint8_t>(value);
    skipSpace();
    const char expected = channel + 1 == color.size() ? ']' : ',';
    if (at == json.size() || json[at] != expected) return std::nullopt;
    ++at;
  }
  skipSpace();
  return at == json.size() ? std::optional<Rgba>(color) : std::nullopt;
}

SceneOutline OutlineOfText(std::string_view text) {
  dom::parser parser;
  dom::element root;
  if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) {
    throw std::logic_error("the scene's own text is not JSON");
  }
  dom::object chor;
  if (root["chor"].get_object().get(chor) != simdjson::SUCCESS) {
    throw std::logic_error("the scene's own text has no choreography");
  }
  SceneOutline outline;
  struct Pending {
    dom::object object;
    std::string path;
    std::string impliedType;
    int parent;
  };
  // Children are pushed in reverse so that they come out in document order.
  std::vector<Pending> stack{{chor, "chor", "chor", -1}};
  while (!stack.empty()) {
    Pending at = std::move(stack.back());
    stack.pop_back();
    OutlineNode node;
    node.path = at.path;
    node.type = TextField(at.object, "type");
    if (node.type.empty()) node.type = at.impliedType;
    node.name = TextField(at.object, "name");
    node.parent = at.parent;
    AddProperties(at.object, at.path, node);
    // The node's index once it is pushed; its children carry it as their parent.
    const int self = static_cast<int>(outline.nodes.size());
    outline.nodes.push_back(std::move(node));
    std::vector<Pending> below;
    for (const NodeList& list : kNodeLists) {
      dom::array elements;
      if (at.object[list.field].get_array().get(elements) != simdjson::SUCCESS) continue;
      size_t index = 0;
      for (dom::element element : elements) {
        dom::object child;
        if (element.get_object().get(child) == simdjson::SUCCESS) {
          below.push_back({child, at.path + "." + list.field + "[" + std::to_string(index) + "]",
                           list.impliedType, self});
        }
        ++index;
      }
    }
    // With children A and B and decal C, the stack receives C, B, A: A is popped next, and its
    // whole subtree is listed before B.
    stack.insert(stack.end(), below.rbegin(), below.rend());
  }
  return outline;
}

SceneOutline OutlineOf(const minihost::Scene& scene) {
  return OutlineOfText(scenefile::SaveSceneText(scene, scenefile::SceneForm::kKept));
}

}  // namespace plyhost
