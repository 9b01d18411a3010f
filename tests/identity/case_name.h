#pragma once
// Names each case of a parameterised test after the `name` of its
// parameter, in the test's name and when gtest prints the parameter.

#include <ostream>
#include <string>

namespace quorvan::testing {

struct CaseName {
  template <typename TestParamInfo>
  std::string operator()(const TestParamInfo& testParam) const {
    return testParam.param.name;
  }
};

// Brought into a test's namespace with `using testing::PrintTo;`, so that
// gtest prints a case by its name instead of its bytes.
template <typename Case>
  requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace quorvan::testing
