#pragma once
// A block of memory held in reserve, taken straight from the system: its address range is the block's at once and
// its pages only as they are written, so a reserve that nothing writes costs no resident memory and never holds
// pages that the process freed and would use again.

#include <cstddef>
#include <cstdint>

namespace tivra {

class MemoryReserve {
public:
    // An empty reserve when the system has no such range to give.
    explicit MemoryReserve(size_t bytes);
    ~MemoryReserve();
    MemoryReserve(MemoryReserve&& other) noexcept;
    MemoryReserve& operator=(MemoryReserve&& other) noexcept;
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;

    // Zeros until written.
    uint8_t* Data() const { return data; }
    size_t Size() const { return size; }
    // How much of the block is resident now, in bytes: whole pages written so far.
    size_t ResidentBytes() const;

private:
    void Release();
    uint8_t* data = nullptr;
    size_t size = 0;
};

}  // namespace tivra
