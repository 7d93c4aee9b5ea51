#pragma once

#include <string>

#include "app/GameProcess.h"

// Plays a headless run inside the test process, as `partydoor ARGS` with `input` on standard
// input plays it (the headless path of src/main.cpp): the same command line, boot, content check,
// data folder on disk, dump lines, saved files and exit code, without starting the sanitizer
// binary. Like game_process::RunGame it runs in a fresh folder of the test's own, relative paths
// are that folder's, and `preferences`, when given, is stored in its data folder `data` first.
// Quoting in `args` is the shell's single quotes. One run at a time: it works in the process's
// working folder, and its engine is torn down before the outcome is returned.
namespace in_process {

game_process::Outcome RunGame(const std::string& args, const std::string& input = "",
                              const std::string& preferences = "");

}  // namespace in_process
