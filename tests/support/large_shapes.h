// Inputs of the largest shapes a script or test.py gives the code the
// converters write: the most choices in one call, functions in one chunk,
// labels, the longest line, the deepest brackets and blocks. The unit tests,
// the engine check and the fuzz seeds all take them from here.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// One input, named for what it shows.
struct LargeShape {
  std::string name;
  std::string text;
};

// The short and display names the scripts' speaker "m" needs.
inline constexpr const char* kLargeShortNames = "m\n";
inline constexpr const char* kLargeDisplayNames = "Mira\n";

// Gives `text` repeated `count` times.
inline std::string Repeated(const std::string& text, std::size_t count) {
  std::string result;
  result.reserve(text.size() * count);
  for (std::size_t k = 0; k < count; ++k) result += text;
  return result;
}

// Gives the scripts (.rpy) of the large shapes, in the flat layout; the
// Ren'Py layout reads them too.
inline std::vector<LargeShape> LargeScripts() {
  std::vector<LargeShape> shapes;
  std::string menu = "label ch_start:\nmenu:\n    m \"Which one?\"\n";
  for (int k = 0; k < 1000; ++k) menu += "    \"Choice " + std::to_string(k) + "\":\n        jump ch_end\n";
  shapes.push_back({"menu-of-1000-choices", menu + "label ch_end:\n\"Done.\"\n"});

  // Every kind of line in turn, five in six of them an entry with a function.
  const std::string kinds[] = {"jump ch_long\n", "m \"Hello.\"\n", "show m happy\n", "play sound \"s.ogg\"\n",
                               "$ x = 1\n", "scene bg room\n"};
  std::string label = "label ch_long:\n";
  for (int k = 0; k < 200000; ++k) label += kinds[k % 6];
  shapes.push_back({"label-of-200000-lines", label});

  std::string labels;
  for (int k = 0; k < 10000; ++k) labels += "label ch_l" + std::to_string(k) + ":\n\"Line " + std::to_string(k) + ".\"\n";
  shapes.push_back({"script-of-10000-labels", labels});

  shapes.push_back({"line-of-1-mb", "label ch_start:\nm \"" + Repeated("All work {w}and \\n play. ", 40000) +
                                         "\"\n\"" + Repeated("\\\" ]] --[[ ", 90000) + "\"\n"});

  const std::string open = Repeated("(", 300);
  const std::string close = Repeated(")", 300);
  shapes.push_back({"brackets-300-deep", "label ch_" + open + "x" + close + ":\nshow m " + open + "happy" + close +
                                              " at left\nwith " + open + "dissolve" + close + "\n$ x = " + open +
                                              "1" + close + "\nm \"" + open + "deep" + close + "\"\n"});
  // The same in the Ren'Py layout, where conditions and assignments are
  // Python, with 300 unary operators and a chain of 5,000 sums besides.
  shapes.push_back({"renpy-expressions-300-deep",
                    "label start:\n    $ x = " + open + "1" + close + "\n    if " + open + "a" + close +
                        ":\n        m \"Deep.\"\n    $ y = " + Repeated("-", 300) + "1\n    $ z = " +
                        Repeated("not ", 300) + "a\n    $ w = 1" + Repeated(" + 1", 5000) + "\n"});
  return shapes;
}

// Gives the test.py files of the large shapes.
inline std::vector<LargeShape> LargeTestPys() {
  std::vector<LargeShape> shapes;
  const std::string kinds[] = {"\tpath_end\n", "\tcall show_char (\"a\", is_h=True)\n", "\t$ score += 1\n",
                               "\tjump_out ending\n"};
  std::string label = "label start:\n";
  for (int k = 0; k < 200000; ++k) label += kinds[k % 4];
  shapes.push_back({"label-of-200000-statements", label});

  std::string labels;
  for (int k = 0; k < 10000; ++k) labels += "label l" + std::to_string(k) + ":\n\tpath_end\n";
  shapes.push_back({"10000-labels", labels});

  std::string nested = "label start:\n";
  for (int k = 0; k < 500; ++k) nested += std::string(static_cast<std::size_t>(k) + 1, '\t') + "if a:\n";
  shapes.push_back({"if-blocks-500-deep", nested + std::string(501, '\t') + "path_end\n"});
  return shapes;
}

}  // namespace testsupport
