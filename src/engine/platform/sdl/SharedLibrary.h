#pragma once

#include <string>

namespace engine {

// A system library opened while the program runs rather than when it starts, kept open for the
// rest of the program (its own libraries may have left work behind for the program's exit).
class SharedLibrary {
  public:
    SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the library by its system name ("libz.so.1"); false with the system's one-line
    // reason when it cannot.
    bool Open(const char* soname, std::string& error);
    // The address of a function the open library exports; null, with a line naming it, when the
    // library has none.
    void* Find(const char* function, std::string& error) const;

  private:
    std::string _soname;
    void* _handle = nullptr;
};

}  // namespace engine
