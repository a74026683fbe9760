// run --report: the rows are exactly the properties whose value or keys differ between
// the input and the written output, in the output's order, with the documents' own JSON
// forms and the holding node's type; the difference is computed here from the two
// documents' complete forms, read as plain JSON, and each row's path is looked up in the
// document written.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "plyhost_fixture.h"
#include "scenefile/scene_file.h"

namespace plyhost_test {
namespace {

namespace dom = simdjson::dom;

struct PropertyEntry {
  std::string path;
  std::string name;
  std::string value;  // minified JSON, "null" when the property holds none
  std::string keys;   // minified JSON, "[]" when it holds none
  std::string type;   // the holding node's type, minified JSON; null on the choreography
};

// Writing the parsed element out again drops the spacing of its source, so equal JSON from a scene
// file and from a report line gives equal text.
std::string Minified(dom::element element) { return simdjson::minify(element); }

// Every property of a canonical document in document order, with its path and full name
// (holder names joined by "."), walked with an explicit stack.
std::vector<PropertyEntry> PropertiesOf(const std::string& text) {
  dom::parser parser;
  const dom::element root = parser.parse(text);
  struct Item {
    dom::element element;
    std::string path;
    std::string holderName;  // the full name of the holder for a property; the node's own
    bool isProperty;
    std::string type;  // the holding node's type (a node's: its own)
  };
  std::vector<PropertyEntry> entries;
  std::vector<Item> stack;
  const dom::element chor = root["chor"];
  const std::string chorName = chor["name"].is_null() ? "" : std::string(chor["name"].get_string().value());
  // Pushed in reverse so that the stack pops them in document order.
  auto pushList = [&stack](dom::element holder, const char* field, const std::string& path,
                           const std::string& holderName, bool areProperties, const std::string& type) {
    dom::array list;
    if (holder[field].get_array().get(list) != simdjson::SUCCESS) return;
    std::vector<Item> items;
    size_t i = 0;
    for (dom::element element : list) {
      items.push_back({element, path + "." + field + "[" + std::to_string(i++) + "]", holderName,
                       areProperties, type});
    }
    stack.insert(stack.end(), items.rbegin(), items.rend());
  };
  auto pushNode = [&pushList](dom::element node, const std::string& path, const std::string& name,
                              const std::string& type) {
    // In reverse of the written order: clips, groups, decals, children, properties.
    for (const char* field : {"clips", "groups", "decals", "children"}) {
      pushList(node, field, path, "", false, "");
    }
    pushList(node, "properties", path, name, true, type);
  };
  pushNode(chor, "chor", chorName, "null");
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    dom::element nameField;
    const bool named = item.element["name"].get(nameField) == simdjson::SUCCESS && !nameField.is_null();
    const std::string name = named ? std::string(nameField.get_string().value()) : "";
    if (!item.isProperty) {
      pushNode(item.element, item.path, name, Minified(item.element["type"]));
      continue;
    }
    const std::string fullName = item.holderName + "." + name;
    dom::element value;
    dom::element keys;
    entries.push_back({item.path, fullName,
                       item.element["value"].get(value) == simdjson::SUCCESS ? Minified(value) : "null",
                       item.element["keys"].get(keys) == simdjson::SUCCESS ? Minified(keys) : "[]",
                       item.type});
    pushList(item.element, "properties", item.path, fullName, true, item.type);
  }
  return entries;
}

// Pairs the two walks by position, which is only valid while both documents hold the same
// properties in the same places; the checks on size and path say so when they don't. They are
// EXPECT checks because the ASSERT forms can't be used in a function that returns a value.
std::vector<PropertyEntry> ExpectedRows(const std::string& input, const std::string& output) {
  const std::vector<PropertyEntry> before = PropertiesOf(input);
  const std::vector<PropertyEntry> after = PropertiesOf(output);
  EXPECT_EQ(before.size(), after.size());
  std::vector<PropertyEntry> rows;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    EXPECT_EQ(before[i].path, after[i].path);
    // One difference in either part is enough for a row, and the row then carries both parts, the
    // unchanged one as "x -> x".
    if (before[i].value != after[i].value || before[i].keys != after[i].keys) {
      // Path and name come from the output side; only value and keys are rewritten to show both
      // sides.
      rows.push_back(after[i]);
      rows.back().value = before[i].value + " -> " + after[i].value;
      rows.back().keys = before[i].keys + " -> " + after[i].keys;
    }
  }
  return rows;
}

std::vector<PropertyEntry> ReportedRows(const std::string& report, const std::string& input,
                                        const std::string& pass) {
  std::vector<PropertyEntry> rows;
  std::istringstream lines(report);
  std::string line;
  dom::parser parser;
  while (std::getline(lines, line)) {
    const dom::object row = parser.parse(line).get_object();
    std::vector<std::string> fields;
    for (const dom::key_value_pair field : row) fields.emplace_back(field.key);
    EXPECT_EQ(fields,
              (std::vector<std::string>{"input", "pass", "path", "name", "type", "before", "after"}));
    EXPECT_EQ(std::string(row["input"].get_string().value()), input);
    EXPECT_EQ(std::string(row["pass"].get_string().value()), pass);
    rows.push_back({std::string(row["path"].get_string().value()),
                    std::string(row["name"].get_string().value()),
                    Minified(row["before"]["value"]) + " -> " + Minified(row["after"]["value"]),
                    Minified(row["before"]["keys"]) + " -> " + Minified(row["after"]["keys"]),
                    Minified(row["type"])});
  }
  return rows;
}

// One example file run through one pass, with the name of the file the run writes when no -o is
// given.
struct ReportCase {
  const char* example;
  std::vector<std::string> pass;  // the options choosing the pass
  const char* word;
  const char* output;
};

// googletest finds this overload by the argument's type and shows "robot.json shadow" in its
// messages instead of the bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.example << " " << c.word; }

class ChangeReportTest : public PlyhostTest, public testing::WithParamInterface<ReportCase> {};

// In the kept form (the default) and the complete form (--complete) alike.
TEST_P(ChangeReportTest, ListsExactlyThePropertiesWhoseValueOrKeysDiffer) {
  const ReportCase& c = GetParam();
  CopyExample(c.example);
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "--complete" : "kept form");
    std::vector<std::string> args = {"run", c.example, "--report", "report.jsonl", "--force"};
    if (complete) args.emplace_back("--complete");
    args.insert(args.end(), c.pass.begin(), c.pass.end());
    const RunResult run = Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Both in complete form, so that both sides hold every property the loader makes.
    const std::string input = scenefile::SaveSceneText(*Load(c.example));
    const std::string output = scenefile::SaveSceneText(*Load(c.output));
    if (complete) {
      EXPECT_EQ(ReadFile(c.output), output);
    }
    const std::vector<PropertyEntry> expected = ExpectedRows(input, output);
    const std::vector<PropertyEntry> reported =
        ReportedRows(ReadFile("report.jsonl"), c.example, c.word);
    std::map<std::string, PropertyEntry> written;
    for (const PropertyEntry& entry : PropertiesOf(ReadFile(c.output))) written[entry.path] = entry;
    EXPECT_FALSE(expected.empty());
    ASSERT_EQ(reported.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].path);
      if (complete) {
        EXPECT_EQ(reported[i].path, expected[i].path);
      }
      // The row's path is the written document's place of that property.
      ASSERT_TRUE(written.count(reported[i].path)) << reported[i].path;
      EXPECT_EQ(written[reported[i].path].name, expected[i].name);
      EXPECT_EQ(reported[i].name, expected[i].name);
      EXPECT_EQ(reported[i].value, expected[i].value);
      EXPECT_EQ(reported[i].keys, expected[i].keys);
      EXPECT_EQ(reported[i].type, expected[i].type);
    }
  }
}

// Feeds the first run's output back into the same pass. With "--report -" the rows go to standard
// output, so empty output means that no property changed the second time.
TEST_P(ChangeReportTest, ASecondRunOfThePassReportsNothing) {
  const ReportCase& c = GetParam();
  CopyExample(c.example);
  std::vector<std::string> first = {"run", c.example, "-o", "once.json"};
  first.insert(first.end(), c.pass.begin(), c.pass.end());
  ASSERT_EQ(Run(first).status, 0);
  std::vector<std::string> second = {"run", "once.json", "-o", "twice.json", "--report", "-"};
  second.insert(second.end(), c.pass.begin(), c.pass.end());
  const RunResult run = Run(second);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

const std::vector<std::string> kUserOptions = {"--pass", "user", "--diffuse-color", "#FF8000",
                                               "--specular-intensity", "50", "--scope", "models",
                                               "--select-all"};

// The suffix of the output file is not simply the pass word: "diffuse" writes
// stage_DiffuseShading.json and "user" writes robot_UserShading.json, so each case spells the file
// out.
INSTANTIATE_TEST_SUITE_P(
    PassKinds, ChangeReportTest,
    testing::Values(
        ReportCase{"stage.json", {"--pass", "diffuse"}, "diffuse", "stage_DiffuseShading.json"},
        ReportCase{"robot.json", {"--pass", "specularity"}, "specularity", "robot_Specularity.json"},
        ReportCase{"robot.json", {"--pass", "shadow"}, "shadow", "robot_Shadow.json"},
        ReportCase{"stage.json", {"--pass", "shadow"}, "shadow", "stage_Shadow.json"},
        ReportCase{"stage.json", {"--pass", "dof"}, "dof", "stage_Dof.json"},
        ReportCase{"robot.json", kUserOptions, "user", "robot_UserShading.json"},
        ReportCase{"stage.json", kUserOptions, "user", "stage_UserShading.json"}));

// The text form: a heading naming the item, then name, type, before and after in columns.
TEST_F(PlyhostTest, TextReportIsATableAlignedWithSpaces) {
  WriteFile("scene.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "S",
    "children": [{"type": "model", "name": "Arm", "properties": [{"name": "Attributes",
      "properties": [{"name": "SpecularIntensity", "value": 20, "keys": [[0, 20], [67500, 80]]}]}]}]}})");
  const RunResult run = Run({"run", "scene.json", "--pass", "user", "--specular-intensity", "30",
                             "--report", "-", "--report-format", "text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "scene.json, pass user: 1 property changed\n"
            "name                              type   before      after\n"
            "Arm.Attributes.SpecularIntensity  model  20, keys 2  0.3, keys 1\n");
}

}  // namespace
}  // namespace plyhost_test
