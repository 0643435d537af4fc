// One save point for all of the player's progress. Every change asks for a
// save; the root commits once per frame, after the frame's actions have run,
// so the bag, the coins, the puzzle states and the machine states go out
// together. A commit snapshots both saves and hands them to the storage's
// writer thread; the frame never waits for the disk. See README.md, "One
// save point", for the order of the files and how a start reconciles them.
#pragma once

#include <cstdint>

namespace Tesk {

class JGameSaveDataManager;
class JPMSaveDataManager;

class JSavePoint {
public:
    // Both managers, once they are built; requests before that wait.
    void Attach(JGameSaveDataManager* save, JPMSaveDataManager* machines);
    void Detach();

    // Something of the progress changed. Outside a frame (start-up, tools,
    // tests) it is committed and written at once; the result is whether it
    // was written. In a frame it waits for the frame's end and gives true.
    bool Request();
    bool Pending() const { return pending_; }
    // Snapshots both saves now and hands them to the writer.
    void Commit();
    // Commits what waits and waits for the writer: when the game leaves or
    // goes to the background. False when a write failed.
    bool Flush();
    // The root's end of frame: commit what the frame asked for; tell the
    // player once when progress cannot be saved.
    void EndOfFrame();

    // The generation of the last commit, and the one to go on from at start
    // (the highest either file carries, so no two save points share one).
    std::int64_t Generation() const { return generation_; }
    void StartAfter(std::int64_t generation) { generation_ = generation; }
    // The player was told that saving failed.
    bool ToldPlayer() const { return told_; }

private:
    void noteFailures(int failures);

    JGameSaveDataManager* save_ = nullptr;
    JPMSaveDataManager* machines_ = nullptr;
    std::int64_t generation_ = -1;
    bool pending_ = false;
    bool unsaved_ = false;  // a write failed and nothing has been written since
    bool told_ = false;
};

}  // namespace Tesk
