#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A whole file's bytes in memory for as long as the object lives: mapped where the system can, so
// that only the pages read are read from the disk (or all of them at once when asked), and read
// into memory elsewhere.
class MappedFile {
  public:
    // `readAllNow` when every byte will be read at once: the pages come in one go.
    explicit MappedFile(const std::string& path, bool readAllNow = false);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Null when the file cannot be read or is empty.
    const unsigned char* Data() const { return _data; }
    std::size_t Size() const { return _size; }

  private:
    const unsigned char* _data = nullptr;
    std::size_t _size = 0;
    bool _mapped = false;
    std::vector<unsigned char> _read;  // where a file cannot be mapped
};

}  // namespace engine
