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
    // Sets `into` to the named function unless an earlier look failed (`error` not empty).
    template <typename Function>
    void Find(Function& into, const char* function, std::string& error) const {
        if (error.empty()) {
            into = reinterpret_cast<Function>(Find(function, error));
        }
    }

    // A table of a library's functions, loaded once for the whole program on the first call from
    // any thread: `fill` finds each of them in the open library. Null, with a one-line reason (the
    // same at every call), when the library or one of the functions is missing.
    template <typename Table>
    static const Table* LoadOnce(const char* soname,
                                 void (*fill)(const SharedLibrary&, Table&, std::string&),
                                 std::string& error) {
        struct Loaded {
            Loaded(const char* soname, void (*fill)(const SharedLibrary&, Table&, std::string&)) {
                if (library.Open(soname, problem)) {
                    fill(library, table, problem);
                }
            }
            SharedLibrary library;
            Table table;
            std::string problem;  // empty once every function is found
        };
        static const Loaded loaded(soname, fill);
        if (!loaded.problem.empty()) {
            error = loaded.problem;
            return nullptr;
        }
        return &loaded.table;
    }

  private:
    std::string _soname;
    void* _handle = nullptr;
};

}  // namespace engine
