#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// The game running as a child process in scripted mode: script lines go to its standard input,
// dump lines come back from its standard output.
class GameLink {
  public:
    GameLink() = default;
    GameLink(const GameLink&) = delete;
    GameLink& operator=(const GameLink&) = delete;
    ~GameLink();

    // Starts `program` with `args`; false with `error` set when it could not be started. The
    // game's standard error goes to `errorFile` when one is named, else to ours.
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error,
               const std::string& errorFile = "");
    // Writes one script line; false when the game no longer reads.
    bool Send(const std::string& line);
    // The next line of the game's output, or nothing after `timeoutSeconds` or at its end;
    // `why` says which.
    std::optional<std::string> ReadLine(double timeoutSeconds, std::string& why);
    // Closes the game's input and waits up to `timeoutSeconds` for it to end, then kills it.
    // Returns its exit code, or -1 when it did not end by itself.
    int Finish(double timeoutSeconds);
    // How the game ended, once `Finish` saw it end ("exit code 0", "killed by signal 11"), or
    // "killed after the timeout".
    const std::string& Ending() const { return _ending; }

  private:
    pid_t _pid = -1;
    int _in = -1;   // the game's standard input
    int _out = -1;  // the game's standard output
    std::string _pending;
    std::string _ending;
};
