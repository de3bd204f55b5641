/*
 * Maps an anonymous private range and owns it until release or a move, which empties the source so
 * that the range is unmapped once. An empty reserve is a null pointer with size 0.
 */
#include "engine/core/memory_reserve.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace tivra {

MemoryReserve::MemoryReserve(size_t bytes) {
    if (bytes == 0)
        return;
    void* range = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED)
        return;
    data = static_cast<uint8_t*>(range);
    size = bytes;
}

MemoryReserve::~MemoryReserve() {
    Release();
}

MemoryReserve::MemoryReserve(MemoryReserve&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)) {}

MemoryReserve& MemoryReserve::operator=(MemoryReserve&& other) noexcept {
    // Without this test, assigning a reserve to itself would unmap its own block.
    if (this != &other) {
        Release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

void MemoryReserve::Release() {
    if (data)
        munmap(data, size);
    data = nullptr;
    size = 0;
}

size_t MemoryReserve::ResidentBytes() const {
    if (!data)
        return 0;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // mincore fills one byte per page, the last partial page included: 10000 bytes with 4096-byte
    // pages need 3, and the sum can reach 12288, more than size.
    std::vector<unsigned char> pages((size + page - 1) / page);
    if (mincore(data, size, pages.data()) != 0)
        return 0;
    size_t resident = 0;
    for (unsigned char p : pages)
        resident += (p & 1) ? page : 0;
    return resident;
}

}  // namespace tivra
