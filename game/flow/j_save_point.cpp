/*
 * Turns requests into commits: a request sets pending_, and Commit copies both managers' data,
 * numbers it and queues two writes on the storage. Within a frame the commit waits for EndOfFrame;
 * outside one, Request goes straight to Flush, which waits for the writer. Failures come back
 * later as a count and set unsaved_, so the next Flush commits again even without a new request.
 */
#include "game/flow/j_save_point.h"

#include <memory>

#include "engine/app/platform.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/loc/localization.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_pm_save_data_manager.h"

namespace Tesk {

namespace {
bool inFrame() {
    const eng::World* w = eng::World::current();
    return w && w->inFrame();
}

std::string term(const char* name, const char* builtIn) {
    auto& loc = eng::Localization::shared();
    return loc.has(name) ? loc.text(name) : std::string(builtIn);
}
}  // namespace

void JSavePoint::Attach(JGameSaveDataManager* save, JPMSaveDataManager* machines) {
    save_ = save;
    machines_ = machines;
}

void JSavePoint::Detach() {
    save_ = nullptr;
    machines_ = nullptr;
}

bool JSavePoint::Request() {
    pending_ = true;
    if (!save_ || !machines_ || inFrame()) return true;
    return Flush();
}

void JSavePoint::Commit() {
    pending_ = false;
    if (!save_ || !machines_) return;
    // The first commit from -1 is 0; after StartAfter(7) it is 8. Both files carry this number,
    // which tells a start whether they belong together.
    const std::int64_t generation = ++generation_;
    // Copies of this moment; the writer thread reads only these.
    auto machines = std::make_shared<const std::vector<PMSaveData>>(machines_->mPMSaveDataArray);
    auto progress = std::make_shared<const GameSaveData>(save_->mGameSaveData);
    auto& storage = Vantor::VTSaveData::SP();
    storage.WriteDataLater(JPMSaveDataManager::mFileName,
                           [machines, generation] { return ToJson(*machines, generation).dump(); });
    storage.WriteDataLater(JGameSaveDataManager::mFileName, [progress, machines, generation] {
        return ToJson(*progress, generation, *machines).dump();
    });
}

bool JSavePoint::Flush() {
    if (pending_ || unsaved_) Commit();
    auto& storage = Vantor::VTSaveData::SP();
    const bool ok = storage.Flush();
    const int failures = storage.TakeFailures();
    noteFailures(failures);
    // Anything that failed since is written again with the next commit.
    if (ok && failures == 0) unsaved_ = false;
    return ok && failures == 0;
}

void JSavePoint::EndOfFrame() {
    // unsaved_ is not tested here, so a failed write is not retried every frame; it waits for the
    // next request or Flush.
    if (pending_) Commit();
    noteFailures(Vantor::VTSaveData::SP().TakeFailures());
}

void JSavePoint::noteFailures(int failures) {
    if (failures <= 0) return;
    unsaved_ = true;
    if (told_) return;
    // Never reset, so later failures only set unsaved_.
    told_ = true;
    eng::log::error("Progress could not be saved; the player is told once");
    eng::platform::showMessageBox(
        term("Save/FailedTitle", "Progress not saved"),
        term("Save/Failed",
             "Your progress could not be saved on this device. Check that it has free space."));
}

}  // namespace Tesk
