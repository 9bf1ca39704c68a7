#pragma once

#include "platform/PrefsStore.h"

namespace qm {

// One player action's writes to a store, held together: they are stored when the scope ends (or
// at Commit), or not at all: Rollback, or an exception thrown through the scope, leaves the store as
// before it began. A store that cannot begin one refuses the action (began() is false) rather than
// take its writes one at a time; Commit then answers false.
class PrefsTransaction {
public:
    explicit PrefsTransaction(PrefsStore& store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    bool began() const { return began_; }
    // Stores the action now; false when it was refused, rolled back or could not be stored.
    bool Commit();
    void Rollback();
    // The store went away with the action open: the scope touches it no more.
    void Abandon() { done_ = true; }

private:
    PrefsStore& store_;
    bool began_ = false;
    bool done_ = false;
    bool stored_ = false;
    int exceptions_ = 0;  ///< in flight when the scope began
};

}  // namespace qm
