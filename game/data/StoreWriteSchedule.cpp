#include "game/data/StoreWriteSchedule.h"

#include "game/data/LocalStore.h"

namespace game {

StoreWriteSchedule::StoreWriteSchedule() { LocalStore::SetFrameBatching(true); }

StoreWriteSchedule::~StoreWriteSchedule() { LocalStore::SetFrameBatching(false); }

void StoreWriteSchedule::WriteIfDue() {
    if (LocalStore::WriteRequested()) {
        LocalStore::SaveNow();
        unsavedSince_ = -1;
        return;
    }
    if (!LocalStore::HasUnsaved()) {
        unsavedSince_ = -1;
        return;
    }
    engine::Application* app = engine::Application::Current();
    const double now = app ? app->TimeData().unscaledTime : 0;
    if (unsavedSince_ < 0) unsavedSince_ = now;
    if (now - unsavedSince_ >= PeriodicSeconds) {
        LocalStore::SaveNow();
        unsavedSince_ = -1;
    }
}

// Before the frame is drawn, so what a player sees is on disk; the end of the frame takes what
// the end-of-frame routines changed.
void StoreWriteSchedule::OnLateUpdate() { WriteIfDue(); }
void StoreWriteSchedule::OnEndOfFrame() { WriteIfDue(); }

void StoreWriteSchedule::OnApplicationPause(bool paused) {
    if (paused) LocalStore::SaveNow();
}

void StoreWriteSchedule::OnApplicationFocus(bool focused) {
    if (!focused) LocalStore::SaveNow();
}

void StoreWriteSchedule::OnShutdown() {
    LocalStore::SaveNow();
    LocalStore::SetFrameBatching(false);
}

}  // namespace game
