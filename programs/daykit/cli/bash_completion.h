// The bash completion of daykit, made from the command table when the program
// is built.
#pragma once

#include <string>

namespace daykit::host {

// A script to source: defines _daykit and registers it for daykit.
std::string BashCompletion();

}  // namespace daykit::host
