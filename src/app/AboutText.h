#pragma once

#include <string>

namespace ostrel {

// The About box: the version and the libraries found at run time, each with
// its version or "not installed".
std::string AboutText(const std::string& qtVersion);

}  // namespace ostrel
