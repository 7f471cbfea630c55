// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Vorselin developers
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace vorselin {

// One report line joined from its pieces in a buffer on the stack, so a report is written
// without an allocation per line. Only a line longer than the buffer (a caller's very long
// date text) moves to the heap.
class LineBuilder {
  public:
    LineBuilder() = default;
    LineBuilder(const LineBuilder&) = delete;
    LineBuilder& operator=(const LineBuilder&) = delete;

    LineBuilder& operator<<(std::string_view s) {
        Reserve(s.size());
        FSize += s.copy(FData + FSize, s.size());
        return *this;
    }
    LineBuilder& operator<<(char c) {
        Reserve(1);
        FData[FSize++] = c;
        return *this;
    }
    LineBuilder& operator<<(int32_t n) {
        Reserve(11); // "-2147483648"
        FSize = static_cast<size_t>(std::to_chars(FData + FSize, FData + FCapacity, n).ptr - FData);
        return *this;
    }

    void Clear() { FSize = 0; }
    void DropLast(size_t n) { FSize -= std::min(n, FSize); }
    size_t size() const { return FSize; }
    std::string_view View() const { return {FData, FSize}; }

  private:
    void Reserve(size_t more) {
        if (more > FCapacity - FSize) {
            Grow(more);
        }
    }
    void Grow(size_t more) {
        FCapacity = std::max(2 * FCapacity, FSize + more);
        std::unique_ptr<char[]> heap(new char[FCapacity]);
        std::memcpy(heap.get(), FData, FSize);
        FHeap = std::move(heap);
        FData = FHeap.get();
    }

    char FStack[256];
    char* FData = FStack;
    size_t FSize = 0;
    size_t FCapacity = sizeof FStack;
    std::unique_ptr<char[]> FHeap;
};

} // namespace vorselin
