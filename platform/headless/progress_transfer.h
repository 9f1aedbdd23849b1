#pragma once
// `trilane --export FILE` and `trilane --import FILE` (with `--prefs PATH` for another store than
// the player's own): the progress file of engine/prefs/progress_file.h written from the store, or
// read back into it. An import that is refused changes nothing; one that is taken keeps the
// progress it replaces beside the store, as PATH.before-import-<time>.
#include <string>
#include <vector>

namespace headless {

// True when args ask for an export or import; *status is then the exit status (0 done, 1 a file
// could not be read or written, 2 a bad option or a damaged file), with a message on stderr.
bool RunProgressTransfer(const std::vector<std::string>& args, int* status);

std::string ProgressTransferUsage();

}  // namespace headless
