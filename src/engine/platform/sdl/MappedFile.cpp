/*
 * Gives a file's bytes as one read-only block, mapped on Unix and read into a vector elsewhere.
 * All the work is in the constructor, where a failed step leaves the data pointer null and the
 * size 0.
 */
#include "engine/platform/sdl/MappedFile.h"

#include <fstream>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

MappedFile::MappedFile(const std::string& path, bool readAllNow) {
#if defined(__unix__)
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat info {};
    // Only a regular file with something in it is mapped: mmap refuses a length of 0.
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                            MAP_PRIVATE | (readAllNow ? MAP_POPULATE : 0), descriptor, 0);
        if (mapped != MAP_FAILED) {
            _data = static_cast<const unsigned char*>(mapped);
            _size = static_cast<std::size_t>(info.st_size);
            _mapped = true;
        }
    }
    // The mapping stays valid without its descriptor, so the destructor has only the memory to
    // give back.
    close(descriptor);
#else
    (void)readAllNow;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamsize bytes = in ? static_cast<std::streamsize>(in.tellg()) : 0;
    if (bytes > 0) {
        _read.resize(static_cast<std::size_t>(bytes));
        in.seekg(0);
        if (in.read(reinterpret_cast<char*>(_read.data()), bytes)) {
            _data = _read.data();
            _size = _read.size();
        }
    }
#endif
}

MappedFile::~MappedFile() {
#if defined(__unix__)
    if (_mapped) {
        munmap(const_cast<unsigned char*>(_data), _size);
    }
#endif
}

}  // namespace engine
