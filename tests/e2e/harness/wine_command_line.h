#pragma once
// Turns the command-line text that a Windows program should receive into
// the arguments of `wine PROGRAM ...`. Wine joins its arguments with single
// blanks and quotes any argument that holds a blank or a quote, so "/p 1234"
// given as one argument would arrive as "\"/p 1234\"": the text has to be
// split at its blanks. Text that this cannot carry exactly (blanks at either
// end, two blanks in a row, tabs, quotes, control characters) is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvan::e2e {

std::optional<std::vector<std::string>> WineArgumentsFor(std::string_view commandLineText);

}  // namespace quorvan::e2e
