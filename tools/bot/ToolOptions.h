#pragma once

#include <string>

// Walks the command line of a program that plays the game from outside, one option at a time:
// `--name VALUE` and `--name=VALUE` both work, and the game binary defaults to the one beside it.
class ToolOptions {
  public:
    ToolOptions(int argc, char** argv) : _argc(argc), _argv(argv) {}

    // Moves to the next option; false at the end of the line.
    bool Next();
    // The option's name, without a value written after '=' ("--seed").
    const std::string& Name() const { return _name; }
    // The option's value: what followed '=', else the next word (which it then uses up); false
    // when there is none or it is empty.
    bool Value(std::string& into);

    // The game binary `partydoor` in the folder of the running program.
    static std::string GameBesideMe(const char* argv0);

  private:
    int _argc;
    char** _argv;
    int _at = 0;
    std::string _name;
    std::string _value;
    bool _hasValue = false;
};
