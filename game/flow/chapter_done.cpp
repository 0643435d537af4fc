/*
 * Stores a chapter's finished state as a special scene id in the current save: the action writes
 * it, and IsChapterDone compares against it for the card's mark.
 */
#include "game/flow/chapter_done.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"

namespace Tesk {

namespace {}  // namespace

bool IsChapterDone(int chapter) {
    const JGameSaveDataManager* s = JGloamGame::CurrentSave();
    return s && s->GetSceneID(chapter) == kChapterDoneLevel;
}

void JChapterDone::enter() {
    // Without a current save nothing is recorded, but the action still finishes.
    if (JGameSaveDataManager* s = JGloamGame::CurrentSave()) s->SceneID(kChapterDoneLevel);
    finish();
}

void JChapterDoneMark::onEnable() {
    eng::Object* mark = object().find(seal);
    if (!mark) {
        eng::log::warn(object().path(), ": JChapterDoneMark has no child '", seal, "'");
        return;
    }
    // Evaluated only on enabling, so a card that stays enabled does not follow later changes to
    // the save.
    mark->setActive(IsChapterDone(chapter));
}

void registerChapterDoneTypes() {
    eng::FsmActions::add<JChapterDone>("JChapterDone");
    eng::Types::add<JChapterDoneMark>("JChapterDoneMark")
        .field("chapter", &JChapterDoneMark::chapter)
        .field("seal", &JChapterDoneMark::seal);
}

}  // namespace Tesk
