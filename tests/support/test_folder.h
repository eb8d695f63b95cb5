// A folder of the test's own for what it writes: korvanth_<pid>_<suite>_<name>
// under the test framework's temp folder. When the test passes the folder is
// removed; when it fails it is kept, and a line of the failure names it.
#pragma once

#include <string>

// The running test's folder, made if it is not there yet.
std::string test_own_folder();
