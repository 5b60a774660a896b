#pragma once

#include <stdexcept>
#include <string>

namespace nuberika {

// A measurement whose work did not do what it is said to measure: the bench stops with the reason
// instead of printing a figure for something else.
class WrongMeasurement : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws WrongMeasurement with `what` unless the work did what it should.
inline void RequireMeasured(bool done, const std::string& what) {
  if (!done) throw WrongMeasurement(what);
}

}  // namespace nuberika
