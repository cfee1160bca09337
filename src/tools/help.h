#pragma once

// velvane-chord's manual page, which --help prints. A new mode adds its options and examples
// to the text here.

#include <string>

std::string helpText();
