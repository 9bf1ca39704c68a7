/*
 * Recycles the memory of routine frames and notes what a suspended routine is waiting for. A
 * co_await on a Coroutine, WaitForSeconds or NextFrame ends in an await_suspend here, which
 * resumes nothing itself: it writes the kind of wait, its target and the current frame into the
 * routine's RoutineRecord. The promise must therefore have its record set before the routine first
 * waits.
 */
#include "platform/Routine.h"

#include "platform/Engine.h"
#include "platform/Time.h"

namespace qm {

namespace {

// Free lists of routine frames by size, in steps of 64 bytes up to 2 KiB; larger ones go to the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

FreeFrame*& FreeList(std::size_t sizeClass) {
    static FreeFrame* lists[kClasses] = {};
    return lists[sizeClass];
}

// Rounds up to whole grains: 100 bytes give (100 + 63) / 64 = 2, a 128-byte block. Classes 1 to 31
// are pooled, so the largest pooled frame is 1984 bytes.
std::size_t SizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

}  // namespace

// Under AddressSanitizer every frame comes from the heap, so that a frame used after its end is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t sizeClass = SizeClass(size);
    if (!kPooled || sizeClass >= kClasses) return ::operator new(size);
    FreeFrame*& head = FreeList(sizeClass);
    // The full class size is allocated, not just size, so that the block can later serve any frame
    // of its class.
    if (head == nullptr) return ::operator new(sizeClass* kGrain);
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
}

// The class is worked out again from size, so the test here must stay the same as in operator new;
// pooled blocks wait in their list for reuse.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t sizeClass = SizeClass(size);
    if (!kPooled || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* freed = static_cast<FreeFrame*>(frame);
    FreeFrame*& head = FreeList(sizeClass);
    freed->next = head;
    head = freed;
}

bool Coroutine::running() const {
    RoutineRecord* record = Engine::Find(id_);
    return record != nullptr && !record->finished;
}

void Coroutine::await_suspend(Routine::Handle waiting) const {
    if (RoutineRecord* awaited = Engine::Find(id_)) awaited->awaitedByAnother = true;
    RoutineRecord* record = waiting.promise().record;
    record->wait = RoutineRecord::Wait::Routine;
    record->awaited = id_;
    record->waitFrame = Time::frameCount;
}

void WaitForSeconds::await_suspend(Routine::Handle waiting) const {
    RoutineRecord* record = waiting.promise().record;
    record->wait = RoutineRecord::Wait::Seconds;
    record->resumeAt = Time::timeAsDouble + static_cast<double>(seconds);
    record->waitFrame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle waiting) const {
    RoutineRecord* record = waiting.promise().record;
    record->wait = RoutineRecord::Wait::Frame;
    record->waitFrame = Time::frameCount;
}

}  // namespace qm
