/*
 * Takes the text apart line by line and sorts each line by its indent and by a gap inside it. The
 * kind of the entry written last decides whether a deeply indented line joins it.
 */
#include "app/desktop/windows/box_layout.h"

#include <vector>

namespace vorkadel {

namespace {

// Two spaces or more part an entry's term from its description.
constexpr std::string_view COLUMN_GAP = "  ";
// A line indented this far or more continues the description above it.
constexpr std::size_t CONTINUED_INDENT = 8;

// The views point into the caller's text; a newline at its very end adds no empty last line.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace

std::string laidOutForBox(std::string_view text) {
  std::string laidOut;
  enum class Last { Text, Term, Description } last = Last::Text;
  for (const std::string_view line : linesOf(text)) {
    const std::size_t indent = line.find_first_not_of(' ');
    const std::string_view rest = trimmed(line);
    // A line of spaces alone has npos as its indent, so it must be caught before the test for a
    // deep indent.
    if (indent == 0 || rest.empty()) {
      laidOut += std::string(rest) + '\n';
      last = Last::Text;
    } else if (indent >= CONTINUED_INDENT && last != Last::Text) {
      // Takes back the newline that the entry before ended with, so that this line joins it.
      laidOut.pop_back();
      laidOut += (last == Last::Term ? "\n\t" : " ") + std::string(rest) + '\n';
      last = Last::Description;
    } else if (const std::size_t gap = rest.find(COLUMN_GAP); gap != std::string_view::npos) {
      // "  -x  Does it" becomes "-x", then a tab and "Does it" on the next line.
      laidOut +=
          std::string(rest.substr(0, gap)) + "\n\t" + std::string(trimmed(rest.substr(gap))) + '\n';
      last = Last::Description;
    } else {
      laidOut += std::string(rest) + '\n';
      last = Last::Term;
    }
  }
  // Each line was given a newline, so a text that ended without one loses the last.
  if (!text.ends_with('\n') && !laidOut.empty()) laidOut.pop_back();
  return laidOut;
}

}  // namespace vorkadel
