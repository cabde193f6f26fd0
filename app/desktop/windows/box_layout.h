#pragma once
// The program's text laid out for a message box, whose font is proportional: the columns that
// spaces line up in a console (a setting, then what it does) would come out ragged, so each
// entry becomes its term, then its description on a line of its own after a tab, its
// continued lines joined; the box wraps long lines itself.

#include <string>
#include <string_view>

namespace vorkadel {

std::string laidOutForBox(std::string_view text);

}  // namespace vorkadel
