// The engine's growable arrays: IntBuffer (the match stacks and MatchResult), NodeList (node
// pointers) and ByteBuffer (literal texts, set contents, group names). Their growth rules are
// part of the engine's contract, because a MatchResult's capacity is visible to callers, so
// they are our own template rather than std::vector. Elements past the count keep whatever
// they last held. Covered by tests/regex/buffer_test.cpp.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace vexora {

// Read-only view: a pointer to the first element and the element count.
template <typename T>
class BufferView {
  public:
    int32_t Count() const { return count; }
    const T* Data() const { return data; }
    T ValueAt(int32_t index, T fallback) const {
        return index >= 0 && index < count ? data[index] : fallback;
    }
    const T& operator[](int32_t index) const { return data[index]; }

  protected:
    T* data = nullptr;
    int32_t count = 0;
};

// The owning array: adds the allocation and its capacity, and frees it when destroyed.
template <typename T>
class Buffer : public BufferView<T> {
    static_assert(std::is_trivially_copyable_v<T>, "buffers hold plain values");
    using BufferView<T>::data;
    using BufferView<T>::count;

  public:
    Buffer() = default;
    Buffer(const Buffer& other) { CopyFrom(other); }
    Buffer(Buffer&& other) noexcept { Steal(other); }
    Buffer& operator=(const Buffer& other) {
        if (this != &other) {
            std::free(data);
            data = nullptr;
            count = capacity = 0;
            CopyFrom(other);
        }
        return *this;
    }
    Buffer& operator=(Buffer&& other) noexcept {
        if (this != &other) {
            std::free(data);
            Steal(other);
        }
        return *this;
    }
    ~Buffer() { std::free(data); }

    int32_t Capacity() const { return capacity; }
    T* Data() { return data; }
    const T* Data() const { return data; }
    T& operator[](int32_t index) { return data[index]; }
    const T& operator[](int32_t index) const { return data[index]; }

    // Grows to max(2 x capacity, 8) when full.
    void Push(T value) {
        if (count >= capacity) Reallocate(capacity * 2 > 8 ? capacity * 2 : 8);
        data[count++] = value;
    }
    // Removes and returns the top element; an empty buffer yields `fallback`.
    T Pop(T fallback) { return count > 0 ? data[--count] : fallback; }
    T Top(T fallback) const { return count > 0 ? data[count - 1] : fallback; }

    // Makes the buffer hold at least n elements, the new ones set to `fill`; never shrinks.
    void Resize(int32_t n, T fill) {
        if (count >= n) return;
        Reserve(n);
        T* elements = data;  // through a local pointer, the stores cannot change the count
        for (int32_t k = count; k < n; ++k) elements[k] = fill;
        count = n;
    }
    void Truncate(int32_t n) { count = n; }
    // Gives back the storage past the count, for a buffer that is built once and then only
    // read: the growth rules keep at least eight elements and up to twice the count.
    void ShrinkToFit() {
        if (capacity == count) return;
        if (count == 0) {
            std::free(data);
            data = nullptr;
            capacity = 0;
            return;
        }
        Reallocate(count);
    }
    // Makes the count n, growing by the Resize rule; unlike Resize it fills nothing, for a
    // caller that writes every element. Returns the elements.
    T* GrowTo(int32_t n) {
        Reserve(n);
        count = n;
        return data;
    }

    // ByteBuffer: appends n elements; with `terminate` a zero follows them, not counted.
    void Append(const T* values, int32_t n, bool terminate) {
        Reserve(count + n + (terminate ? 1 : 0));
        if (n > 0) std::memcpy(data + count, values, sizeof(T) * static_cast<size_t>(n));
        count += n;
        if (terminate) data[count] = T{};
    }

  private:
    // The Resize rule: max(capacity, 8), then doubled, then rounded so that at least four
    // spare elements remain.
    void Reserve(int32_t needed) {
        if (capacity >= needed) return;
        int32_t c = capacity > 8 ? capacity : 8;
        if (c < needed) c = c <= INT32_MAX / 2 ? 2 * c : INT32_MAX;
        if (c < needed) c = static_cast<int32_t>((static_cast<int64_t>(needed) + 11) / 8 * 8);
        Reallocate(c);
    }
    void Reallocate(int32_t newCapacity) {
        void* grown = std::realloc(data, sizeof(T) * static_cast<size_t>(newCapacity));
        if (grown == nullptr) std::abort();  // the engine has no error path for exhausted memory
        data = static_cast<T*>(grown);
        capacity = newCapacity;
    }
    void CopyFrom(const Buffer& other) {
        if (other.capacity > 0) {
            Reallocate(other.capacity);
            std::memcpy(data, other.data, sizeof(T) * static_cast<size_t>(other.count));
        }
        count = other.count;
    }
    void Steal(Buffer& other) {
        data = other.data;
        count = other.count;
        capacity = other.capacity;
        other.data = nullptr;
        other.count = other.capacity = 0;
    }

    int32_t capacity = 0;
};

class RegexNode;

using IntBuffer = Buffer<int32_t>;
using NodeList = Buffer<RegexNode*>;
using ByteBuffer = Buffer<uint8_t>;

}  // namespace vexora
