#pragma once
// Every control carries its design name as its object name, by which tests
// (and the designer's reader) find it.

#include <utility>

// Creates the control from the constructor arguments and names it.
template <typename Control, typename... Arguments>
Control* NewControl(const char* name, Arguments&&... arguments) {
  auto* control = new Control(std::forward<Arguments>(arguments)...);
  control->setObjectName(name);
  return control;
}
