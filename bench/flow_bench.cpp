// Game flow figures: one full progress save (serialise, encrypt, write the
// file atomically), in milliseconds (target: at most 5 ms). The save is a
// well-played one: full bags, puzzle states and boards in every chapter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/app/platform.h"
#include "engine/core/world.h"
#include "framework/events/vt_event_manager.h"
#include "framework/storage/vt_save_data.h"
#include "game/flow/game_types.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"

namespace {

void fill(Tesk::GameSaveData& save) {
    for (auto& chapter : save.datas) {
        for (int i = 0; i < 30; ++i) chapter.propDic.Set(std::to_string(1000 + i), 1 + i % 3);
        for (int i = 0; i < 40; ++i)
            chapter.puzzleDic.Set(std::to_string(i), std::vector<int>(16, i));
        chapter.hntList = std::vector<std::vector<int>>{{5, 4, 3, 2, 1}, {}, {}};
        chapter.boardDic.emplace();
        for (int b = 0; b < 4; ++b)
            for (int p = 0; p < 16; ++p)
                (*chapter.boardDic)[std::to_string(b)].Set(
                    std::to_string(p), Tesk::IPieceInfo{p * 1.25, b * -0.5, p, b});
        chapter.answerData.partIndexList = std::vector<int>(60, 1);
    }
}

void BM_FullProgressSave(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tesk-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    Vantor::VTSaveData::SP().SetFolder(dir);
    eng::platform::setPackageId("com.vantor.tesk");
    {
        eng::World world;  // the shipped content and settings
        world.createScene("Bench");
        Tesk::registerGameTypes();
        eng::Object& root = world.createObject("VTDirectorGo");
        auto* game = root.add<Tesk::JGloamGame>();
        auto& save = *game->mJGameSaveDataManager();
        fill(save.mGameSaveData);
        for (auto _ : state) benchmark::DoNotOptimize(save.SaveData());
        state.counters["bytes"] =
            static_cast<double>(std::filesystem::file_size(dir / "UserData.Tesk"));
        world.destroyNow(root);
    }
    Vantor::VTSaveData::SP().SetFolder({});
    Vantor::VTEventManager::ResetSP();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullProgressSave)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
