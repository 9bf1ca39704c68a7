#include "platform/Routine.h"

#include "platform/Engine.h"
#include "platform/Time.h"

namespace qm {

bool Coroutine::running() const {
    RoutineRecord* record = Engine::Find(id_);
    return record != nullptr && !record->finished;
}

void Coroutine::await_suspend(Routine::Handle waiting) const {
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
