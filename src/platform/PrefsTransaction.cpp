#include "platform/PrefsTransaction.h"

#include <exception>

namespace qm {

PrefsTransaction::PrefsTransaction(PrefsStore& store)
    : store_(store), began_(store.Begin()), exceptions_(std::uncaught_exceptions()) {}

PrefsTransaction::~PrefsTransaction() {
    // An action cut short by an exception is not the action the player asked for.
    if (std::uncaught_exceptions() > exceptions_)
        Rollback();
    else
        Commit();
}

bool PrefsTransaction::Commit() {
    if (done_) return stored_;
    done_ = true;
    stored_ = began_ && store_.Commit();
    return stored_;
}

void PrefsTransaction::Rollback() {
    if (done_) return;
    done_ = true;
    if (began_) store_.Rollback();
}

}  // namespace qm
